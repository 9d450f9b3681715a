// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CalibrationDialog.h"

#include "app/CalibrationTable.h"
#include "app/DialogCommands.h"
#include "app/FileDialogs.h"
#include "app/FocusFramed.h"
#include "app/Fonts.h"
#include "app/MessageBoxes.h"
#include "app/Printing.h"
#include "app/ReadOnlyText.h"
#include "app/WindowHints.h"
#include "app/WindowLook.h"
#include "app/a11y/Accessibility.h"
#include "diagram/Diagram.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/Views.h"
#include "files/SaveFile.h"
#include "report/MeasuredData.h"
#include "report/SessionFile.h"
#include "texts/SpokenTexts.h"
#include "texts/WindowTexts.h"
#include "work/BackgroundJob.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <memory>
#include <set>

namespace velmarin {

//! The curve with its standards above, their deviations below, each kept in its proportions;
//! a screen reader hears what it shows in words (the dialog's result beside it).
class TCalibrationPicture : public QWidget
{
public:
    // The job is a child of the picture and is deleted with it.
    explicit TCalibrationPicture(QWidget* parent) : QWidget(parent), job_(new TBackgroundJob(this))
    {
        setObjectName(QStringLiteral("CalibrationPicture"));
        setFocusPolicy(Qt::StrongFocus); // the picture's commands act on it
        setMinimumSize(220, 160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void Show(const TCalibration& curve, const std::vector<double>& nD)
    {
        plots_.clear();
        // Without a valid curve the list stays empty. paintEvent then shows a hint in place of a
        // picture, and the dialog's copy, save and print commands do nothing.
        if (curve.ok)
            plots_ = {CalibrationPlot(curve, nD), StandardDeviationPlot(curve)};
        // paintEvent draws at a ratio of at least 1, so 0 never matches and the next paint starts
        // a new drawing. The images are left alone here, so the curve before stays visible until
        // then.
        ratio_ = 0; // drawn anew
        update();
    }
    const std::vector<TPlot>& Plots() const { return plots_; }
    //! The picture shown is the one of the curve last given (none is being drawn).
    bool Ready() const { return !job_->Running() && ratio_ > 0; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (hasFocus())
            DrawFocusFrame(painter, rect(), palette().color(QPalette::Highlight));
        if (plots_.empty()) {
            // The job and the images belong to a curve that no longer holds. Were they kept, the
            // old picture would flash up when the next curve is given.
            job_->Cancel();
            images_.clear();
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap,
                             QStringLiteral("Die Kalibrierkurve erscheint hier, sobald die "
                                            "Standards sie bestimmen."));
            return;
        }
        // Rendered at whole multiples of the picture's own pixels (a painter does not draw
        // below one), then scaled smoothly into the room there is. The curve in the larger
        // band, its deviations below it.
        const QSize native(WindowDiagramWidth, WindowDiagramHeight);
        // One share for each plot, by its place in the list. Show gives two plots at most; a third
        // would need a share here too.
        const double shares[] = {0.6, 0.4};
        std::vector<QRectF> bands;
        double top = 0, largest = 0;
        // Each plot is fitted into its band by the tighter of width and height and centred across.
        // For a native size of 600 x 400 in a widget of 480 x 500, the first band is 300 high, the
        // scale 0.75 and the plot 450 x 300 at x = 15; the second is 200 high, the scale 0.5 and
        // the plot 300 x 200 at x = 90, y = 300.
        for (std::size_t k = 0; k < plots_.size(); ++k) {
            const double h = height() * (plots_.size() == 1 ? 1.0 : shares[k]);
            const double scale = std::min(width() / double(native.width()), h / native.height());
            const QSizeF size = QSizeF(native) * scale;
            bands.emplace_back(QPointF((width() - size.width()) / 2, top), size);
            top += h;
            largest = std::max(largest, scale);
        }
        // The larger of the scales decides for both plots, so neither is enlarged from too few
        // pixels. A scale of 0.75 on a screen with ratio 2 gives 1.5 and is drawn at 2; on a plain
        // screen it is drawn at 1.
        const double ratio = std::max(1.0, std::ceil(largest * devicePixelRatioF()));
        // A resize that stays within the same whole multiple only scales the images there are. The
        // ratio is noted before the job starts, so the paints that come while it runs do not start
        // it again.
        if (ratio_ != ratio) {
            // A thousand standards take longer than a blink at twice the pixels: drawn beside
            // the window; the picture shown so far stays until the new one is there.
            ratio_ = ratio;
            auto drawn = std::make_shared<std::vector<QImage>>();
            // The plots are copied into the job, because Show may replace the picture's own while
            // it runs. The images are gathered in a vector of their own, and images_ changes only
            // in the second function, once both are complete.
            job_->Start(
                [plots = plots_, ratio, drawn](const std::atomic<bool>& cancel) {
                    for (const TPlot& p : plots)
                        drawn->push_back(PlotImage(p, ratio, false, &cancel));
                },
                [this, drawn](const QString& error) {
                    // After an error the images shown so far stay.
                    if (error.isEmpty()) {
                        images_ = *drawn;
                        update();
                    }
                });
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The images may still be those of the curve before, or there may be none yet, so the loop
        // is bounded by both lists. Older images are scaled into the new bands for the time being.
        for (std::size_t k = 0; k < images_.size() && k < bands.size(); ++k)
            painter.drawImage(bands[k], images_[k]);
    }

private:
    TBackgroundJob* job_;
    std::vector<TPlot> plots_;
    std::vector<QImage> images_; //!< the last drawn, perhaps of the curve before
    double ratio_ = 0;           //!< what the images under way or shown are drawn at
};

namespace {

//! A property's box: 0 is "unbekannt".
QDoubleSpinBox* PropertyBox(const char* name, int decimals, double highest, QWidget* owner)
{
    // Qt shows the special text in place of the lowest value, so the range has to begin at 0 for
    // "unbekannt" to stand for it.
    auto* box = new QDoubleSpinBox(owner);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(0, highest);
    box->setSpecialValueText(QStringLiteral("unbekannt"));
    return box;
}

} // namespace

TCalibrationDialog::TCalibrationDialog(QWidget* parent) : TEditingDialog(parent)
{
    setObjectName(QStringLiteral("CalibrationDialog"));
    setWindowTitle(QStringLiteral("Kalibrierung"));
    setFont(WindowFont());
    setPalette(ClassicPalette());
    setSizeGripEnabled(true);

    auto* grid = new QGridLayout;
    // Settings and table come first, since the buttons, the picture and the layout below build on
    // them. Nothing may change a value before the picture and the result exist, because Refresh
    // writes to both; it is called once at the very end.
    CreateSettings(grid);
    CreateTable();
    auto* rowButtons = new QHBoxLayout;
    connect(DialogButton("AddStandard", QStringLiteral("Zeile &hinzufügen"), rowButtons, this),
            &QPushButton::clicked, this, [this] {
                // The new row takes the way of giving standards now chosen, and the cell cursor
                // goes to its first column to fill in: x for a mole fraction, otherwise the first
                // volume or mass.
                TStandardsModel::TRow row;
                row.given = Model->Given();
                Model->AppendRows({row});
                Table->setCurrentIndex(
                    Model->index(Model->rowCount() - 1, row.given == TStandardAmount::MoleFraction
                                                            ? StandardColumnX
                                                            : StandardColumnFirst));
                Table->setFocus();
            });
    connect(DialogButton("RemoveStandards", QStringLiteral("Zeilen e&ntfernen"), rowButtons, this),
            &QPushButton::clicked, this, [this] {
                // A row with several selected cells turns up once for each cell; the set keeps its
                // number once, so that it is removed once.
                std::set<int> rows;
                for (const QModelIndex& i : Table->selectionModel()->selectedIndexes())
                    rows.insert(i.row());
                // With nothing selected, the row of the current cell is meant. With no current
                // cell either, the set stays empty.
                if (rows.empty() && Table->currentIndex().isValid())
                    rows.insert(Table->currentIndex().row());
                Model->RemoveRows(rows);
            });
    connect(DialogButton("PasteStandards", QStringLiteral("&Einfügen"), rowButtons, this),
            &QPushButton::clicked, this,
            [this] { PasteBlock(QGuiApplication::clipboard()->text()); });
    rowButtons->addStretch();

    Picture = new TCalibrationPicture(this);
    auto* pictureButtons = new QGridLayout;
    // Builds one picture button and ties it to a member function of the dialog. Refresh looks
    // these three buttons up by their object names, so the names given here and the list there
    // must agree.
    const auto pictureButton = [&](const char* name, const QString& caption, int row, int column,
                                   void (TCalibrationDialog::*command)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Otherwise Enter in one of the dialog's boxes could press a picture button as the default
        // one.
        b->setAutoDefault(false);
        pictureButtons->addWidget(b, row, column);
        connect(b, &QPushButton::clicked, this, command);
    };
    pictureButton("CopyPicture", QStringLiteral("Bild &kopieren"), 0, 0,
                  &TCalibrationDialog::CopyPicture);
    pictureButton("SavePicture", QStringLiteral("&Bild speichern …"), 0, 1,
                  &TCalibrationDialog::SavePicture);
    pictureButton("PrintPicture", QStringLiteral("Bild dr&ucken …"), 1, 0,
                  &TCalibrationDialog::PrintPicture);
    Result = new TReadOnlyText("CalibrationResult", QStringLiteral("Kalibrierkurve"), this);
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("CalibrationMessage"));
    Message->setWordWrap(true);
    Message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PrepareAnnouncements(this);

    // The settings above the standards on the left, the picture with its commands on the
    // right: so it fits a screen at 200 %.
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(Table, 1);
    left->addLayout(rowButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(Picture, 1);
    right->addLayout(pictureButtons);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addWidget(Result);
    layout->addWidget(Message);
    layout->addLayout(CreateButtons());

    LoadDialog =
        CreateOpenDialog(this, "CalibrationLoadDialog", QStringLiteral("Kalibrierung laden"),
                         {QStringLiteral("Kalibrierung oder Sitzung (*.json "
                                         "*.velmarin)"),
                          QStringLiteral("Alle Dateien (*)")});
    SaveDialog =
        CreateSaveDialog(this, "CalibrationSaveDialog", QStringLiteral("Kalibrierung speichern"),
                         {{"Kalibrierung (*.json)", "json"}}, QStringLiteral("Kalibrierung"));
    PictureDialog = CreateSaveDialog(this, "CalibrationPictureDialog",
                                     QStringLiteral("Kalibrierkurve speichern"),
                                     {{"PNG-Bild (*.png)", "png"},
                                      {"SVG-Vektorgrafik (*.svg)", "svg"},
                                      {"PDF-Dokument (*.pdf)", "pdf"}},
                                     QStringLiteral("Kalibrierkurve"));
    KeepTheLook(this);
    ResizeWithinScreen(this, QSize(1100, 720));
    Refresh();
}

void TCalibrationDialog::CreateSettings(QGridLayout* grid)
{
    // A caption a row, the row's boxes after it; each box named for a screen reader.
    const auto row = [this, grid](int at, const QString& caption,
                                  std::initializer_list<std::pair<QWidget*, QString>> boxes) {
        auto* label = new QLabel(caption, this);
        // The caption's shortcut key moves the focus to its buddy, the first box of the row.
        label->setBuddy(boxes.begin()->first);
        grid->addWidget(label, at, 0);
        int column = 1;
        for (const auto& [box, spoken] : boxes) {
            box->setAccessibleName(spoken);
            // A box alone in its row spans both columns, so that it ends level with the pairs
            // below.
            grid->addWidget(box, at, column, 1, boxes.size() == 1 ? 2 : 1);
            ++column;
        }
    };
    Given = new QComboBox(this);
    Given->setObjectName(QStringLiteral("StandardsGiven"));
    // The position in the list is cast to TStandardAmount and back again in SetCalibration, so the
    // entries must stay in the order of its values.
    Given->addItems({QStringLiteral("Stoffmengenanteil x(2)"),
                     QStringLiteral("Volumina V1, V2 [ml]"), QStringLiteral("Massen m1, m2 [g]")});
    Given->setToolTip(QStringLiteral("Wie die Standards angesetzt wurden. Volumina addieren sich "
                                     "beim Mischen nur näherungsweise. Gewechselt wird bei leerer "
                                     "Tabelle."));
    row(0, QStringLiteral("&Standards als:"), {{Given, QStringLiteral("Standards als")}});
    // Connected only after the entries are added: the first of them changes the index from none to
    // 0, and the handler would then use a model and a table that CreateTable has yet to make.
    connect(Given, &QComboBox::currentIndexChanged, this, [this](int k) {
        Model->SetGiven(TStandardAmount(k));
        // A mole fraction stands in a column of its own, so the two amount columns are shown only
        // for volumes and masses.
        const bool byFraction = k == int(TStandardAmount::MoleFraction);
        Table->setColumnHidden(StandardColumnFirst, byFraction);
        Table->setColumnHidden(StandardColumnSecond, byFraction);
    });
    M1 = PropertyBox("MolarMass1", 3, 10000, this);
    M2 = PropertyBox("MolarMass2", 3, 10000, this);
    Rho1 = PropertyBox("Density1", 4, 100, this);
    Rho2 = PropertyBox("Density2", 4, 100, this);
    row(1, QStringLiteral("M&1, M2 [g/mol]:"),
        {{M1, QStringLiteral("M1 [g/mol]")}, {M2, QStringLiteral("M2 [g/mol]")}});
    row(2, QStringLiteral("ρ1, ρ2 [g/cm³]:"),
        {{Rho1, QStringLiteral("ρ1 [g/cm³] bei Labortemperatur")},
         {Rho2, QStringLiteral("ρ2 [g/cm³] bei Labortemperatur")}});
    for (QDoubleSpinBox* box : {Rho1, Rho2})
        box->setToolTip(QStringLiteral("Die Dichte bei der Labortemperatur: nur für Volumina."));
    Degree = new QSpinBox(this);
    Degree->setObjectName(QStringLiteral("CalibrationDegree"));
    Degree->setRange(MinCalibrationDegree, MaxCalibrationDegree);
    // The default is taken from an empty TCalibrationSettings, as in SetCalibration, so that a new
    // dialog and one without a calibration start alike.
    Degree->setValue(TCalibrationSettings{}.degree);
    Degree->setPrefix(QStringLiteral("Grad "));
    SigmaN = new QDoubleSpinBox(this);
    SigmaN->setObjectName(QStringLiteral("CalibrationSigmaN"));
    SigmaN->setDecimals(4);
    // The lowest value is above zero, so the uncertainty can't be set to none. A loaded value
    // outside the range is brought to the nearer end by the box.
    SigmaN->setRange(0.0001, 0.01);
    SigmaN->setSingleStep(0.0001);
    SigmaN->setValue(TCalibrationSettings{}.sigmaN);
    SigmaN->setPrefix(QStringLiteral("σn "));
    SigmaN->setToolTip(
        QStringLiteral("Die Standardunsicherheit einer Ablesung des Refraktometers."));
    row(3, QStringLiteral("&Grad, σ(n_D):"),
        {{Degree, QStringLiteral("Grad der Kurve")},
         {SigmaN, QStringLiteral("Unsicherheit σ(n_D)")}});
    // Connected after the starting values are set, because Refresh needs the table and the
    // picture, which do not exist at this point.
    for (QDoubleSpinBox* box : {M1, M2, Rho1, Rho2, SigmaN})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TCalibrationDialog::Refresh);
    connect(Degree, &QSpinBox::valueChanged, this, &TCalibrationDialog::Refresh);
}

void TCalibrationDialog::CreateTable()
{
    Model = new TStandardsModel(this);
    Table = new TFocusFramedTable(this);
    Table->setObjectName(QStringLiteral("StandardsTable"));
    Table->setAccessibleName(QStringLiteral("Standards"));
    Table->setModel(Model);
    // The chooser starts at the mole fraction without its handler having run, so the matching
    // columns are hidden here by hand.
    Table->setColumnHidden(StandardColumnFirst, true);
    Table->setColumnHidden(StandardColumnSecond, true);
    auto* cells = new TStandardCellDelegate(Table);
    Table->setItemDelegate(cells);
    connect(cells, &TStandardCellDelegate::Refused, this,
            [this](int row, const QString& column, const QString& reason) {
                // The model counts rows from 0, the messages from 1.
                Say(CellRefusedText(row + 1, column, reason));
            });
    // Edits, pasted rows and removals reach the curve by this signal. Refresh itself calls
    // SetProperties and ShowResiduals on the model; neither may send StandardsChanged, or Refresh
    // would be entered again from within itself.
    connect(Model, &TStandardsModel::StandardsChanged, this, &TCalibrationDialog::Refresh);
    QHeaderView* header = Table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("1,33333 ")) + 8);
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Tab leaves the table for the next control instead of going from cell to cell, so the
    // keyboard doesn't get stuck in a long table.
    Table->setTabKeyNavigation(false);
    Table->setMinimumSize(240, 90); // it scrolls

    // The key and the paste button both end in PasteBlock, so the limit on the rows and the
    // message are the same for both.
    AddPasteKey(this, [this](const QString& text) { PasteBlock(text); });
    AddUndoKeys(this, Model, [this](const QString& text) { Say(text); });
}

QLayout* TCalibrationDialog::CreateButtons()
{
    auto* buttons = new QHBoxLayout;
    connect(DialogButton("CalibrationLoad", QStringLiteral("&Laden …"), buttons, this),
            &QPushButton::clicked, this, &TCalibrationDialog::Load);
    connect(DialogButton("CalibrationSave", QStringLiteral("S&peichern …"), buttons, this),
            &QPushButton::clicked, this, &TCalibrationDialog::Save);
    connect(DialogButton("ClearStandards", QStringLiteral("Lee&ren"), buttons, this),
            &QPushButton::clicked, this, [this] {
                Model->Clear();
                Say(TableClearedText());
            });
    AddCloseButtons(buttons, "CalibrationOk", "CalibrationCancel");
    return buttons;
}

void TCalibrationDialog::SetCalibration(const std::optional<TCalibrationSettings>& calibration)
{
    // No calibration is shown as the default settings with an empty table.
    const TCalibrationSettings c = calibration.value_or(TCalibrationSettings{});
    {
        // Each of these boxes would otherwise call Refresh, which would fit a curve from half old
        // and half new values. The chooser below is left unblocked on purpose: its handler sets
        // the model and the columns.
        const QSignalBlocker a(M1), b(M2), d(Rho1), e(Rho2), f(Degree), g(SigmaN);
        M1->setValue(c.properties.M1);
        M2->setValue(c.properties.M2);
        Rho1->setValue(c.properties.rho1);
        Rho2->setValue(c.properties.rho2);
        Degree->setValue(c.degree);
        SigmaN->setValue(c.sigmaN);
    }
    // The first standard's way of being given sets the chooser for the whole table; an empty list
    // falls back to the mole fraction.
    Given->setCurrentIndex(
        int(c.standards.empty() ? TStandardAmount::MoleFraction : c.standards.front().given));
    Model->SetStandards(c.standards);
    // Read back from the boxes and the model, not copied from the argument: a box of three
    // decimals turns 46.06844 into 46.068, and reject would take that rounding for a change by the
    // user.
    opened_ = Calibration();
    Message->clear();
    Refresh();
}

TCalibrationSettings TCalibrationDialog::Settings() const
{
    TCalibrationSettings c;
    c.standards = Model->Standards();
    c.properties = {M1->value(), M2->value(), Rho1->value(), Rho2->value()};
    c.degree = Degree->value();
    c.sigmaN = SigmaN->value();
    return c;
}

std::optional<TCalibrationSettings> TCalibrationDialog::Calibration() const
{
    TCalibrationSettings c = Settings();
    // Without standards there is no calibration, whatever the other boxes hold. An empty table
    // therefore equals one opened empty, and reject compares it so.
    if (c.standards.empty())
        return std::nullopt;
    return c;
}

void TCalibrationDialog::Refresh()
{
    // The list of rows goes with the standards to the fit's residuals, so that ShowResiduals can
    // put each one beside the row it came from.
    std::vector<int> rows;
    const std::vector<TStandard> standards = Model->Standards(&rows);
    const TComponentProperties properties{M1->value(), M2->value(), Rho1->value(), Rho2->value()};
    // The model is given the same properties that the fit uses, so table and curve do not
    // disagree.
    Model->SetProperties(properties);
    curve_ = FitCalibration(standards, properties, Degree->value());
    std::vector<double> nD;
    for (const TStandard& s : standards)
        nD.push_back(s.nD);
    // Without a curve an empty list is passed, so that no residuals of an earlier fit stay in the
    // table.
    Model->ShowResiduals(curve_.ok ? curve_.residuals : std::vector<double>{}, rows);
    Picture->Show(curve_, nD);
    // Picture and result take their words from the same fit: with a curve its name and sentences,
    // without one the reason why there is none.
    Picture->setAccessibleName(curve_.ok ? CalibrationPictureName(int(nD.size()))
                                         : NoCalibrationCurveText(curve_.message.German()));
    Result->setText(curve_.ok ? CalibrationSentences(curve_, SigmaN->value()).join(u'\n')
                              : NoCalibrationCurveText(curve_.message.German()));
    // A listener hears the curve in words where a reader sees it.
    Picture->setAccessibleDescription(curve_.ok ? Result->text() : QString());
    // The way the standards are given is changed on an empty table: a row keeps its own.
    Given->setEnabled(Model->rowCount() == 0);
    // The buttons follow the same condition by which Show fills its plots. A name that finds no
    // button is passed over.
    for (const char* name : {"CopyPicture", "SavePicture", "PrintPicture"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(name)))
            b->setEnabled(curve_.ok);
}

void TCalibrationDialog::PasteBlock(const QString& text)
{
    // The text is read by the way of giving standards chosen at this moment, so the same two
    // columns of numbers can mean volumes or masses.
    const TPastedStandards pasted = ReadPastedStandards(text, Model->Given());
    std::vector<TStandardsModel::TRow> rows = pasted.rows;
    // Rows beyond the limit are dropped from the end: with 3 places left and 5 rows pasted, the
    // first 3 are kept. The lower bound of 0 matters because a negative number cast to size_t
    // would become a huge one.
    if (Model->rowCount() + int(rows.size()) > MaxCalibrationStandards)
        rows.resize(std::size_t(std::max(0, MaxCalibrationStandards - Model->rowCount())));
    Model->AppendRows(rows);
    // The number is taken after the cut, so the message tells how many rows went into the table.
    Say(StandardsPastedText(int(rows.size()), pasted.problems));
}

void TCalibrationDialog::Load()
{
    const auto path = ChooseFile(LoadDialog);
    if (!path)
        return;
    const QString name = QFileInfo(*path).fileName();
    try {
        // The file is read completely before anything in the dialog is touched. If that throws,
        // the standards shown stay as they are and only the message changes.
        const TCalibrationSettings c = LoadCalibrationFile(*path);
        const std::optional<TCalibrationSettings> before = opened_;
        SetCalibration(c);
        opened_ = before; // what the dialog opened with is still what "Abbrechen" keeps
        // Said after SetCalibration, which clears the message line.
        Say(StandardsLoadedText(int(c.standards.size()), name));
    } catch (const std::exception& e) {
        Say(NotLoadedText(name, QString::fromUtf8(e.what()), false));
    }
}

void TCalibrationDialog::Save()
{
    const auto path = ChooseFile(SaveDialog);
    if (!path)
        return;
    try {
        // The settings are saved as they stand, without going through Calibration, so an empty
        // table gives a file with the properties, degree and uncertainty too. The bytes are made
        // inside the try, so an error there is shown like one in writing.
        SaveFile(*path, CalibrationFileBytes(Settings()), Waiting::Refused);
        Say(SavedToText(*path));
    } catch (const std::exception& e) {
        ShowGeneralError(QString::fromUtf8(e.what()));
    }
}

void TCalibrationDialog::CopyPicture()
{
    // Also covers a call that doesn't come from the button, which is disabled without a curve:
    // front() on an empty list is undefined.
    if (Picture->Plots().empty())
        return;
    // The curve above its deviations, each as the protocol has it: the curve is what a lab
    // report takes.
    const TPlot& plot = Picture->Plots().front();
    auto* data = new QMimeData;
    // Drawn at twice the pixels, with the resolution set to match: a program that heeds it pastes
    // the picture at its normal size, only sharper.
    QImage image = PlotImage(plot, 2);
    image.setDotsPerMeterX(DotsPerMetre(2));
    image.setDotsPerMeterY(DotsPerMetre(2));
    data->setImageData(image);
    // The same curve is offered in three forms, and the receiving program picks the one it can
    // use: a plain image, PNG bytes or the scalable SVG.
    data->setData(QStringLiteral("image/png"), PlotPng(plot, 2));
    data->setData(QStringLiteral("image/svg+xml"), PlotSvg(plot));
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    Say(PictureCopiedText());
}

void TCalibrationDialog::SavePicture()
{
    if (Picture->Plots().empty())
        return;
    const auto path = ChooseFile(PictureDialog);
    if (!path)
        return;
    // This refers into the picture's own list, which Show replaces. It is taken only after the
    // file dialog has returned, since events are handled while that is open.
    const TPlot& plot = Picture->Plots().front();
    // The format follows from the path's ending, not from the filter chosen. In lower case
    // "Kurve.SVG" counts as SVG, and an ending other than svg or pdf gives a PNG.
    const QString suffix = QFileInfo(*path).suffix().toLower();
    try {
        SaveFile(*path,
                 suffix == QLatin1String("svg")   ? PlotSvg(plot)
                 : suffix == QLatin1String("pdf") ? PlotPdf(plot)
                                                  : PlotPng(plot, 2),
                 Waiting::Refused);
        Say(SavedToText(*path));
    } catch (const std::exception& e) {
        ShowGeneralError(QString::fromUtf8(e.what()));
    }
}

void TCalibrationDialog::PrintPicture()
{
    // Only the curve is printed, as it is the first plot; the deviations are not.
    if (!Picture->Plots().empty())
        PreviewAndPrint(this, Picture->Plots().front());
}

void TCalibrationDialog::accept()
{
    // The first row with a problem stops the closing: it is named in the message, the cell cursor
    // goes to it and the dialog stays open. Later rows are reported one at a time, on the next
    // tries.
    for (int row = 0; row < Model->rowCount(); ++row)
        if (const QString problem = Model->RowProblem(row); !problem.isEmpty()) {
            Say(IncompleteStandardText(row + 1, problem));
            Table->setCurrentIndex(Model->index(row, StandardColumnN));
            Table->setFocus();
            return;
        }
    // Reached only when no row has a problem, so the dialog isn't accepted with a half-filled
    // standard.
    TEditingDialog::accept();
}

void TCalibrationDialog::reject()
{
    // The question depends on the values, not on whether something was touched: a change that was
    // taken back leaves both sides equal. After Load, opened_ is still the state from before it,
    // so a loaded file counts as a change.
    RejectAsking(Calibration() != opened_, DiscardCalibrationChangesQuestion(),
                 QStringLiteral("&Zurück zur Kalibrierung"), Table);
}

void TCalibrationDialog::showEvent(QShowEvent* event)
{
    // The screen may be smaller than the one the size was chosen for. A dialog that fits keeps its
    // size, including one the user has set.
    if (const QSize room = RoomOnScreen(this); width() > room.width() || height() > room.height())
        ResizeWithinScreen(this, size());
    QDialog::showEvent(event);
    // A current cell left from an earlier showing is kept. Only without one does the cursor start
    // in the first row, so that the arrow keys have a place to go from.
    if (Model->rowCount() > 0 && !Table->currentIndex().isValid())
        Table->setCurrentIndex(Model->index(0, StandardColumnN));
    Table->setFocus(Qt::OtherFocusReason);
}

void TCalibrationDialog::Say(const QString& text)
{
    // The message is shown as written, while the screen reader gets the form SpokenText makes of
    // it. Messages go through here so that they are both seen and heard.
    Message->setText(text);
    Announce(this, SpokenText(text));
}

} // namespace velmarin
