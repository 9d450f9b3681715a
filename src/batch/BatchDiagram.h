#pragma once

#include "diagram/Diagram.h"
#include "diagram/DiagramListener.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace velmarin {

//! Size of the main window's client area, which the diagram fills.
constexpr int DiagramWidth = 594;
constexpr int DiagramHeight = 356;

//! The application object that text rendering needs.
std::unique_ptr<QCoreApplication> CreateDiagramApplication(int& argc, char** argv);

//! The window's diagram, drawn off-screen by the same code, for `--png`.
class BatchDiagram
{
public:
    BatchDiagram();
    TDiagram& Diagram() { return diagram_; }
    //! Writes the diagram as PNG; false with a message naming the file on failure.
    bool save(const QString& path, QString* error) const;

private:
    TDiagram diagram_;
};

} // namespace velmarin
