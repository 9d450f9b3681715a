#include "BatchDiagram.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

namespace velmarin {

std::unique_ptr<QCoreApplication> CreateDiagramApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}

BatchDiagram::BatchDiagram()
{
    diagram_.Bitmap().SetSize(DiagramWidth, DiagramHeight);
    diagram_.Graph().XTitle = QStringLiteral("x (2)");
    diagram_.Graph().YTitle = QStringLiteral("T [°C]");
}

bool BatchDiagram::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && diagram_.Bitmap().Image().save(&file, "PNG") &&
        file.flush() && file.commit())
        return true;
    file.cancelWriting();
    *error =
        QStringLiteral("Cannot create file \"%1\": %2")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), file.errorString());
    return false;
}

} // namespace velmarin
