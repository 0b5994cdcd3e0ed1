#include "gui/matchday/matchday_editor.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "engine/evaluation/payout_estimate.h"
#include "engine/format/matchday_file.h"
#include "engine/io/server.h"
#include "engine/matchday/downloads.h"
#include "engine/matchday/evaluation.h"
#include "engine/model/matchday_rules.h"
#include "engine/model/numbers.h"
#include "gui/matchday/game_line.h"
#include "gui/matchday/odds_converter.h"
#include "gui/output/picture_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/data_lists.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/heading.h"
#include "gui/platform/icons.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/sound.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/text_fit.h"
#include "gui/platform/window_registry.h"

namespace velmora::gui {

namespace {
QPixmap editorStatusPicture(TFspTagVerw::Status status) {
    return statusPicture(status == TFspTagVerw::Status::Success   ? StatusMark::Good
                         : status == TFspTagVerw::Status::Failure ? StatusMark::Bad
                                                                  : StatusMark::Neutral,
                         32, QStringLiteral("–"));
}

void fillDates(QComboBox* box, const std::vector<TDate>& dates) {
    box->clear();
    for (const TDate d : dates) box->addItem(toQString(formatDate(d)), d);
    box->setCurrentIndex(box->count() - 1);
}

TDate selectedDate(const QComboBox* box) {
    return box->currentData().toDouble();
}

// The team fields are never narrower than this long club name needs.
constexpr const char* kLongTeamName = "Borussia Mönchengladbach";
constexpr int kLeagueWidth = 90;
// Widest values the payout, stake and row fields are sized for before any is read: rank 1 pays
// millions, the other ranks up to hundreds of thousands; a larger value widens its field further.
constexpr std::array<const char*, 4> kWidePayouts{"9.999.999,99", "999.999,99", "999.999,99", "999.999,99"};
constexpr const char* kWideStake = "99.999.999,99 ";
constexpr const char* kWideRows = "199.999.999 ";

StringGrid* smallGrid(QWidget* parent, const QString& name, int cols, int rows) {
    auto* g = new StringGrid(parent, cols, rows, 1, 1);
    g->setObjectName(name);
    g->setFixedHeight(rows * 19 + 4);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setCellStyle([g](int col, int row) {
        CellStyle st;
        if (col >= g->fixedCols() && row >= g->fixedRows()) {
            st.bold = true;
            st.align = CellAlign::Centre;
            st.background = QColor(Qt::white);
        }
        return st;
    });
    return g;
}
}  // namespace

TFspTagVerw::TFspTagVerw(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFAnalyse"), QStringLiteral("BFGewTabelle"),
                     QStringLiteral("BFZeigen")});

    auto* title = makeHeading(QStringLiteral("Spieltags-Verwaltung"), this, 4);
    contentLayout()->addWidget(title);
    contentLayout()->addWidget(new QLabel(QStringLiteral("Spieltage anlegen und pflegen."), this));

    // top bar: dates, file, Friday box, D-limit
    auto* top = new QGridLayout();
    comboDate0_ = new QComboBox(this);
    comboDate0_->setObjectName(QStringLiteral("ComboDate0"));
    comboDate_ = new QComboBox(this);
    comboDate_->setObjectName(QStringLiteral("ComboDate"));
    comboDate2_ = new QComboBox(this);
    comboDate2_->setObjectName(QStringLiteral("ComboDate2"));
    top->addWidget(new QLabel(QStringLiteral("Speichern als\nSpieltag (1. Tag)"), this), 0, 0);
    top->addWidget(comboDate0_, 0, 1);
    lDatei_ = new QLabel(this);
    lDatei_->setObjectName(QStringLiteral("LDatei"));
    top->addWidget(new QLabel(QStringLiteral("Datei:"), this), 0, 2);
    top->addWidget(lDatei_, 0, 3);
    cbFreitag_ = new QCheckBox(QStringLiteral("\"Fr\" startet der Spieltag"), this);
    cbFreitag_->setObjectName(QStringLiteral("cbFreitag"));
    cbFreitag_->hide();
    top->addWidget(cbFreitag_, 0, 4);
    eLimitD_ = new QLineEdit(QStringLiteral("12,00"), this);
    eLimitD_->setObjectName(QStringLiteral("eLimitD"));
    eLimitD_->setMaxLength(5);
    eLimitD_->setFixedWidth(50);
    eLimitD_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), eLimitD_));
    top->addWidget(new QLabel(QStringLiteral("D-Limit <= in %"), this), 0, 5);
    top->addWidget(eLimitD_, 0, 6);
    top->setColumnStretch(3, 1);
    contentLayout()->addLayout(top);

    // the 13 game lines
    linesPanel_ = new QWidget(this);
    linesPanel_->setObjectName(QStringLiteral("PSpiele"));
    auto* lv = new QVBoxLayout(linesPanel_);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(1);
    for (int g = 1; g <= kGames; ++g) {
        auto* line = new TFfrspVerw(g, linesPanel_);
        line->onResult = [this](int game, QChar c) { setResultChar(game, c); };
        line->onLeague = [this](int game, int index) {
            if (game > 12) return;
            for (int k = game; k <= kGames; ++k)
                lines_[static_cast<std::size_t>(k - 1)]->Combo1->setCurrentIndex(index);
        };
        line->onWeekday = [this](int, const QString& weekday) {
            if (weekday == QLatin1String("Fr") && cbFreitag_->isHidden()) cbFreitag_->show();
        };
        lines_[static_cast<std::size_t>(g - 1)] = line;
        lv->addWidget(line);
        for (QLineEdit* team : {line->eTeam1, line->eTeam2})
            connect(team, &QLineEdit::textChanged, this, &TFspTagVerw::fitTeamFields);
    }
    lv->insertWidget(0, new GameLineHeader(lines_[0], linesPanel_));
    contentLayout()->addWidget(linesPanel_);
    fitTeamFields();

    auto* resultRow = new QHBoxLayout();
    resultRow->addWidget(new QLabel(QStringLiteral("Gewinnreihe:"), this));
    lGewReihe_ = new QLabel(QStringLiteral("0000000000000"), this);
    lGewReihe_->setObjectName(QStringLiteral("LGewReihe"));
    QFont mono = lGewReihe_->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setBold(true);
    lGewReihe_->setFont(mono);
    resultRow->addWidget(lGewReihe_);
    resultRow->addStretch(1);
    contentLayout()->addLayout(resultRow);

    // buttons of the matchday
    auto* buttons = new QGridLayout();
    std::vector<QPushButton*> row;
    const auto put = [&row](QPushButton* b) {
        row.push_back(b);
        return b;
    };
    put(makeButton(this, QStringLiteral("BOpenSpTag"), QStringLiteral("Spieltag einlesen..."),
                   &TFspTagVerw::BOpenSpTagClick));
    put(makeButton(this, QStringLiteral("BSaveSpTag"), QStringLiteral("Spieltag speichern..."),
                   &TFspTagVerw::BSaveSpTagClick));
    put(makeButton(this, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Alle Felder leeren "),
                   &TFspTagVerw::FelderLeeren));
    put(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                   QStringLiteral("Tendenz-Wahrschein- lichkeiten schreiben"), &TFspTagVerw::gradesClick));
    put(makeButton(this, QStringLiteral("bsSkinSpeedButton3"), QStringLiteral("Ränge schreiben"),
                   &TFspTagVerw::ranksClick));
    put(makeButton(this, QStringLiteral("bsSkinSpeedButton7"), QStringLiteral("Tendenzen aktualisieren"),
                   &TFspTagVerw::updateTendencies));
    auto* converter =
        put(makeButton(this, QStringLiteral("bsSkinSpeedButton6"), QStringLiteral("Quoten in Prozente"),
                       [this] { ctx_.windows.open<TFToolQuoZuProz>(); }));
    converter->setToolTip(QStringLiteral("Buchmacherquoten in Tendenzprozente umrechnen"));
    put(makeButton(this, QStringLiteral("bsSkinSpeedButton9"), QStringLiteral("Spieltag- Abbild"), [this] {
        if (ctx_.pictures)
            snapshotBottomCut(*ctx_.pictures, linesPanel_, fileTitle() + QStringLiteral("-Spieltag"), 0, 16);
    }));
    for (std::size_t i = 0; i < row.size(); ++i)
        buttons->addWidget(row[i], static_cast<int>(i / 4), static_cast<int>(i % 4));
    buttons->addWidget(new QLabel(QStringLiteral("Nach Bearbeiten \"Tendenzen aktualisieren\""), this), 2, 0,
                       1, 4);
    contentLayout()->addLayout(buttons);

    // evaluation, payouts, data service
    auto* bottom = new QHBoxLayout();
    evalPanel_ = new QGroupBox(QStringLiteral("Auswertung der Gewinnreihe"), this);
    evalPanel_->setObjectName(QStringLiteral("PAuswertung"));
    auto* ev = new QGridLayout(evalPanel_);
    gTendenz_ = smallGrid(evalPanel_, QStringLiteral("GTendenz"), 5, 2);
    gTendenz_->setColumnWidth(0, 55);
    gTz_ = smallGrid(evalPanel_, QStringLiteral("GTz"), 4, 2);
    gTz_->setColumnWidth(0, 55);
    for (int c = 1; c < 5; ++c) gTendenz_->setColumnWidth(c, 34);
    for (int c = 1; c < 4; ++c) gTz_->setColumnWidth(c, 34);
    gTendenz_->setFixedWidth(55 + 4 * 34 + 4);
    gTz_->setFixedWidth(55 + 3 * 34 + 4);
    gTendenz_->setCell(0, 0, QStringLiteral("Grad:"));
    gTendenz_->setCell(0, 1, QStringLiteral("Anzahl:"));
    for (int c = 1; c <= 4; ++c)
        gTendenz_->setCell(c, 0, gTendenz_->centredHeaderText(toQString(gradeLetter(c)), 34));
    gTz_->setCell(0, 0, QStringLiteral("Zeichen:"));
    gTz_->setCell(0, 1, QStringLiteral("Anzahl:"));
    const char* signs[] = {"1", "0", "2"};
    for (int c = 1; c <= 3; ++c)
        gTz_->setCell(c, 0, gTz_->centredHeaderText(QString::fromLatin1(signs[c - 1]), 34));
    lQf_ = new QLabel(evalPanel_);
    lQf_->setObjectName(QStringLiteral("LQf"));
    lTzw_ = new QLabel(evalPanel_);
    lTzw_->setObjectName(QStringLiteral("LTzw"));
    ev->addWidget(new QLabel(QStringLiteral("Tendenzwahrscheinlichkeit"), evalPanel_), 0, 0);
    ev->addWidget(gTendenz_, 1, 0);
    ev->addWidget(new QLabel(QStringLiteral("Tippzeichen-Häufigkeit"), evalPanel_), 0, 1);
    ev->addWidget(gTz_, 1, 1);
    ev->addWidget(new QLabel(QStringLiteral("Quoten- Faktor:"), evalPanel_), 2, 0);
    ev->addWidget(lQf_, 2, 1);
    ev->addWidget(new QLabel(QStringLiteral("Tippzeichen- Wechsel:"), evalPanel_), 3, 0);
    ev->addWidget(lTzw_, 3, 1);
    auto* ausw = makeButton(evalPanel_, QStringLiteral("BAusw"), QStringLiteral("Auswerten"),
                            &TFspTagVerw::BAuswClick);
    ev->addWidget(ausw, 4, 0);
    auto* evalPicture = makeButton(
        evalPanel_, QStringLiteral("bsSkinSpeedButton5"), QStringLiteral("Spieltag- Abbild"), [this] {
            if (ctx_.pictures)
                snapshotBottomCut(*ctx_.pictures, evalPanel_,
                                  fileTitle() + QStringLiteral("-Gewinnreihen-Auswertung"), 0, 16);
        });
    ev->addWidget(evalPicture, 4, 1);
    bottom->addWidget(evalPanel_);

    auto* payouts = new QGroupBox(QStringLiteral("Quoten"), this);
    auto* pv = new QGridLayout(payouts);
    gQuote_ = smallGrid(payouts, QStringLiteral("GQuote"), 5, 2);
    gQuote_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    gQuote_->setColumnWidth(0, 48);
    for (int c = 1; c <= 4; ++c) gQuote_->setColumnWidth(c, 80 - 10 * c);
    gQuote_->setFixedWidth(48 + 70 + 60 + 50 + 40 + 4);
    gQuote_->setCell(0, 0, QStringLiteral("Rang"));
    gQuote_->setCell(0, 1, QStringLiteral("Quote"));
    for (int c = 1; c <= 4; ++c)
        gQuote_->setCell(c, 0, gQuote_->centredHeaderText(QString::number(c), 80 - 10 * c));
    for (int c = 0; c < 5; ++c)  // header cells are not editable
        if (QTableWidgetItem* it = gQuote_->item(0, c)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (QTableWidgetItem* it = gQuote_->item(1, 0)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    for (int c = 1; c <= 4; ++c) gQuote_->setCell(c, 1, QString());
    fitPayoutGrid();
    connect(gQuote_, &QTableWidget::itemChanged, this, [this] { fitPayoutGrid(); });
    pv->addWidget(gQuote_, 0, 0, 1, 4);
    eEinsatz_ = new QLineEdit(payouts);
    eEinsatz_->setObjectName(QStringLiteral("eEinsatz"));
    eTippreihen_ = new QLineEdit(payouts);
    eTippreihen_->setObjectName(QStringLiteral("eTippreihen"));
    for (auto [field, widest] : {std::pair{eEinsatz_, kWideStake}, std::pair{eTippreihen_, kWideRows}}) {
        const QStringList samples{QString::fromUtf8(widest)};
        fitFieldTo(*field, samples, 0);
        connect(field, &QLineEdit::textChanged, this, [field, samples] { fitFieldTo(*field, samples, 0); });
    }
    pv->addWidget(new QLabel(QStringLiteral("Spieleinsatz"), payouts), 1, 0);
    pv->addWidget(eEinsatz_, 1, 1);
    pv->addWidget(new QLabel(QStringLiteral("Tippreihen"), payouts), 1, 2);
    pv->addWidget(eTippreihen_, 1, 3);
    noStakeDataLabel_ = new QLabel(QString::fromUtf8(kNoStakeDataText), payouts);
    noStakeDataLabel_->setObjectName(QStringLiteral("Label16"));
    noStakeDataLabel_->setStyleSheet(QStringLiteral("color: #b00000;"));
    noStakeDataLabel_->hide();
    pv->addWidget(noStakeDataLabel_, 2, 0, 1, 4);
    pv->addWidget(new QLabel(QStringLiteral("Quoten für\nSpieltag (1. Tag)"), payouts), 3, 0);
    pv->addWidget(comboDate_, 3, 1);
    pv->addWidget(makeButton(payouts, QStringLiteral("BAbfrage"), QStringLiteral("Quoten- Abfrage"),
                             &TFspTagVerw::oddsQueryClick),
                  3, 2, 1, 2);
    pv->addWidget(makeButton(payouts, QStringLiteral("BSchaetzen"), QStringLiteral("Quoten schätzen"),
                             &TFspTagVerw::estimatePayoutsClick),
                  4, 0, 1, 2);
    estimateLabel_ = new QLabel(QStringLiteral("Die Quoten sind geschätzt."), payouts);
    estimateLabel_->setObjectName(QStringLiteral("LSchaetzung"));
    estimateLabel_->hide();
    pv->addWidget(estimateLabel_, 4, 2, 1, 2);
    bottom->addWidget(payouts);

    auto* service = new QGroupBox(QStringLiteral("Datenservice - ohne Verpflichtung, ohne Gewähr"), this);
    auto* sv = new QGridLayout(service);
    sv->addWidget(new QLabel(QStringLiteral("Spieltag (1. Tag)"), service), 0, 0);
    sv->addWidget(comboDate2_, 0, 1);
    sv->addWidget(makeButton(service, QStringLiteral("bsSkinSpeedButton2"),
                             QStringLiteral("Spieltag abrufen"), &TFspTagVerw::downloadMatchdayClick),
                  1, 0, 1, 2);
    sv->addWidget(makeButton(service, QStringLiteral("bsSkinSpeedButton8"),
                             QStringLiteral("Ergebnisse abfragen"), &TFspTagVerw::downloadResultsClick),
                  2, 0, 1, 2);
    downloadStatus_ = new QLabel(service);
    downloadStatus_->setObjectName(QStringLiteral("Image1"));
    sv->addWidget(downloadStatus_, 3, 0);
    bottom->addWidget(service);
    contentLayout()->addLayout(bottom);
    contentLayout()->addStretch(1);

    // timers of the status picture and the no-data label
    statusBlinkTimer_.setInterval(200);
    connect(&statusBlinkTimer_, &QTimer::timeout, this,
            [this] { downloadStatus_->setVisible(!downloadStatus_->isVisible()); });
    statusBlinkEndTimer_.setInterval(5000);
    statusBlinkEndTimer_.setSingleShot(true);
    connect(&statusBlinkEndTimer_, &QTimer::timeout, this, [this] {
        statusBlinkTimer_.stop();
        showStatus(Status::Neutral);
        downloadStatus_->show();
    });
    noStakeDataTimer_.setInterval(8000);
    noStakeDataTimer_.setSingleShot(true);
    connect(&noStakeDataTimer_, &QTimer::timeout, this, [this] { noStakeDataLabel_->hide(); });

    showStatus(Status::Neutral);
    buildDateLists();
    setClientSize(898, 705);
}

void TFspTagVerw::readSettings() {
    eLimitD_->setText(toQString(ctx_.settings().read(kDLimit)));
    loadLeagueList(ctx_);
    fillLeagueSelectors();
    startBlink();
}

void TFspTagVerw::writeSettings() {
    reportFailure(ctx_.settings().write(kDLimit, toStdString(eLimitD_->text())));
}

void TFspTagVerw::buildDateLists() {
    const SaturdayLists lists = saturdayLists(ctx_.clock.now());
    fillDates(comboDate0_, lists.saved);
    fillDates(comboDate2_, lists.saved);
    fillDates(comboDate_, lists.odds);
}

void TFspTagVerw::fillLeagueSelectors() {
    const bool fill = ctx_.state.ligen.size() >= 2;
    for (TFfrspVerw* line : lines_) {
        line->Combo1->clear();
        if (!fill) continue;
        for (const TLigen& l : ctx_.state.ligen) line->Combo1->addItem(toQString(l.Bez));
    }
    // Every league name whole, in every line the same width.
    const int width = std::max(kLeagueWidth, comboWidthForEntries(*lines_[0]->Combo1));
    for (TFfrspVerw* line : lines_) line->Combo1->setFixedWidth(width);
}

void TFspTagVerw::fitTeamFields() {
    QStringList names{QString::fromUtf8(kLongTeamName)};
    for (const TFfrspVerw* line : lines_) names << line->eTeam1->text() << line->eTeam2->text();
    int width = 0;
    for (const QString& name : names) width = std::max(width, fieldWidthFor(*lines_[0]->eTeam1, name));
    for (TFfrspVerw* line : lines_)
        for (QLineEdit* team : {line->eTeam1, line->eTeam2})
            if (team->width() != width || team->minimumWidth() != width) team->setFixedWidth(width);
}

void TFspTagVerw::fitPayoutGrid() {
    const QSignalBlocker quiet(gQuote_);  // the header texts below are no payouts
    for (int c = 1; c <= 4; ++c) {
        widenColumnFor(*gQuote_, c,
                       {QString::fromUtf8(kWidePayouts[static_cast<std::size_t>(c - 1)]),
                        QString::fromUtf8(kUnoccupiedPayoutText), gQuote_->cell(c, 1)},
                       true);
        const QString header = gQuote_->centredHeaderText(QString::number(c), gQuote_->columnWidth(c));
        if (gQuote_->cell(c, 0) != header) gQuote_->setCell(c, 0, header);
    }
    fixWidthToColumns(*gQuote_);
}

void TFspTagVerw::setResultChar(int game, QChar c) {
    QString row = lGewReihe_->text();
    if (row.size() < kGames) row = row.leftJustified(kGames, QLatin1Char('0'));
    row[game - 1] = c;
    lGewReihe_->setText(row);
}

std::optional<TDate> TFspTagVerw::shownMatchdayDate() const {
    if (lDatei_->text().isEmpty()) return std::nullopt;
    return ctx_.state.aktSpieltag.Datum;
}

void TFspTagVerw::takeLiveResult(int game, QChar result) {
    if (game < 1 || game > kGames) return;
    line(game)->eErg->setText(QString(result));
    setResultChar(game, result);
}

void TFspTagVerw::takeLiveGoal(int game, int side, const QString& text) {
    if (game < 1 || game > kGames) return;
    (side == 1 ? line(game)->eTor1 : line(game)->eTor2)->setText(text);
}

void TFspTagVerw::showStatus(Status st) {
    status_ = st;
    downloadStatus_->setPixmap(editorStatusPicture(st));
}

void TFspTagVerw::startBlink() {
    statusBlinkTimer_.start();
    statusBlinkEndTimer_.start();
}

QString TFspTagVerw::fileTitle() const {
    const QString name = lDatei_->text();
    return name.left(std::max<qsizetype>(0, name.size() - 6));
}

QLineEdit* TFspTagVerw::tendencyField(int game, int position) const {
    return lines_[static_cast<std::size_t>(game - 1)]->eProz[static_cast<std::size_t>(position - 1)];
}

void TFspTagVerw::takeTendencies(const std::array<QString, 39>& texts, bool onlyEmptyFields) {
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k) {
            QLineEdit* field = tendencyField(g, k);
            const QString& text = texts[static_cast<std::size_t>(idx3(g, k))];
            const bool writable =
                !onlyEmptyFields || field->text().isEmpty() || field->text() == QLatin1String("0,00");
            if (!writable || text.isEmpty()) continue;
            field->setText(text);
            work_[idx3(g, k)] = readDecimalDotsRemoved(field->text().toStdString());
        }
}

bool TFspTagVerw::hasTendencyText() const {
    return !tendencyField(1, 1)->text().trimmed().isEmpty();
}

void TFspTagVerw::FelderLeeren() {
    for (TFfrspVerw* line : lines_) line->clearLine();
    work_.fill(0);
    lGewReihe_->setText(QStringLiteral("0000000000000"));
    for (int c = 1; c <= 4; ++c) gQuote_->setCell(c, 1, QString());
    estimateLabel_->hide();
    eEinsatz_->clear();
    eTippreihen_->clear();
    lTzw_->clear();
    lQf_->clear();
    for (int c = 1; c <= 3; ++c) gTz_->setCell(c, 1, QString());
    for (int c = 1; c <= 4; ++c) gTendenz_->setCell(c, 1, QString());
}

void TFspTagVerw::BOpenSpTagClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    if (file.isEmpty()) return;
    cbFreitag_->hide();
    linesPanel_->hide();
    const bool ok = SpieltagEinlesen(file);
    linesPanel_->show();
    if (ok) ctx_.state.spTagDatei = toStdString(QFileInfo(file).fileName());
}

bool TFspTagVerw::SpieltagEinlesen(const QString& file) {
    const QString shortName = QFileInfo(file).fileName();
    TSpieltag record;
    if (!readMatchdayReporting(ctx_, file, record)) return false;
    if (!lDatei_->text().isEmpty()) FelderLeeren();
    const TDate now = ctx_.clock.now();
    setFixAfterKickOff(record, now);
    ctx_.state.aktSpieltag = record;
    lDatei_->setText(shortName);

    selectDate(comboDate0_, record.Datum);
    if (comboDate0_->currentIndex() < comboDate_->count())
        comboDate_->setCurrentIndex(comboDate0_->currentIndex());
    else
        selectDate(comboDate_, lastSaturday(now));

    QString row;
    for (int g = 1; g <= kGames; ++g) {
        TFfrspVerw* line = lines_[static_cast<std::size_t>(g - 1)];
        const KickOffText ko = kickOffText(record.Anstoss[static_cast<std::size_t>(g - 1)]);
        line->LWTag->setText(toQString(ko.weekday));
        line->eZeit->setText(toQString(ko.time));
        // A game without a league keeps none: the previous file's choice would be saved with it.
        const int league = record.Liga[static_cast<std::size_t>(g - 1)];
        line->Combo1->setCurrentIndex(league >= 0 && league < line->Combo1->count() ? league : -1);
        line->eTeam1->setText(toQString(record.Team[idx2(g, 1)]));
        line->eTeam2->setText(toQString(record.Team[idx2(g, 2)]));
        for (int k = 1; k <= 3; ++k) {
            line->eProz[static_cast<std::size_t>(k - 1)]->setText(
                toQString(formatNumber(record.Proz[idx3(g, k)], 2)));
            work_[idx3(g, k)] = record.Proz[idx3(g, k)];
            line->setGrade(k, record.Grad[idx3(g, k)]);
        }
        {
            const QSignalBlocker b1(line->eTor1), b2(line->eTor2), b3(line->cbErs);
            line->eTor1->setText(toQString(goalsText(record.Tor[idx2(g, 1)])));
            line->eTor2->setText(toQString(goalsText(record.Tor[idx2(g, 2)])));
            line->cbErs->setChecked(record.Ers[static_cast<std::size_t>(g - 1)] != 0);
        }
        const int erg = record.Erg[static_cast<std::size_t>(g - 1)];
        const QChar c = QChar::fromLatin1(static_cast<char>('0' + (erg <= 2 ? erg : 0)));
        line->eErg->setText(QString(c));
        line->colourResult(record.Fix[static_cast<std::size_t>(g - 1)] != 0);
        row += c;
        if (record.Rang[idx3(g, 3)] != 0) {
            for (int k = 1; k <= 3; ++k) line->setRank(k, record.Rang[idx3(g, k)]);
        } else {
            line->setRank(3, 0);
        }
    }
    lGewReihe_->setText(row);
    for (TFfrspVerw* line : lines_)
        if (line->LWTag->text() == QLatin1String("Fr")) {
            cbFreitag_->show();
            break;
        }
    // A Friday game of this file lies before the matchday's date: ticked, so that saving it again
    // keeps the kick-off on that Friday instead of moving it a week on.
    bool kickOffBeforeDate = false;
    for (int g = 0; g < kGames; ++g) {
        const TDate kickOff = record.Anstoss[static_cast<std::size_t>(g)];
        if (kickOff >= 0 && std::floor(kickOff) < std::floor(record.Datum)) kickOffBeforeDate = true;
    }
    cbFreitag_->setChecked(kickOffBeforeDate);
    if (now - record.Datum < 1) return true;
    estimateLabel_->hide();
    if (const auto payouts = payoutTexts(record))
        for (int c = 1; c <= 4; ++c)
            gQuote_->setCell(c, 1, toQString((*payouts)[static_cast<std::size_t>(c - 1)]));
    if (const auto stake = stakeTexts(record.Einsatz)) {
        eEinsatz_->setText(toQString(stake->stake));
        eTippreihen_->setText(toQString(stake->rows));
    }
    BAuswClick();
    return true;
}

void TFspTagVerw::BSaveSpTagClick() {
    MatchdayFields fields;
    fields.datum = selectedDate(comboDate0_);
    fields.fridayBefore = !cbFreitag_->isHidden() && cbFreitag_->isChecked();
    for (int g = 1; g <= kGames; ++g)
        fields.games[static_cast<std::size_t>(g - 1)] = lines_[static_cast<std::size_t>(g - 1)]->fields();
    for (int c = 1; c <= 4; ++c)
        fields.payouts[static_cast<std::size_t>(c - 1)] = toStdString(gQuote_->cell(c, 1));
    fields.stake = toStdString(eEinsatz_->text());
    fields.quoteFactor = toStdString(lQf_->text());
    fields.signChanges = toStdString(lTzw_->text());
    for (int c = 1; c <= 4; ++c)
        fields.gradeCounts[static_cast<std::size_t>(c - 1)] = toStdString(gTendenz_->cell(c, 1));
    for (int c = 1; c <= 3; ++c)
        fields.signCounts[static_cast<std::size_t>(c - 1)] = toStdString(gTz_->cell(c, 1));
    const MatchdayBuildResult built = buildMatchdayRecord(fields, ctx_.state.aktSpieltag, ctx_.clock.now());
    if (!built.record) {
        ctx_.dialogs.info(toQString(built.error));
        return;
    }
    const QString proposed = ctx_.state.spTagDatei.empty() ? toQString(matchdayFileName(fields.datum))
                                                           : toQString(ctx_.state.spTagDatei);
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Spieltag speichern"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"), proposed);
    if (file.isEmpty()) return;
    if (reportFailure(writeMatchdayFile(toStdString(file), *built.record))) return;
    ctx_.state.aktSpieltag = *built.record;
    ctx_.state.spTagDatei = toStdString(QFileInfo(file).fileName());
    lDatei_->setText(QFileInfo(file).fileName());
}

void TFspTagVerw::updateTendencies() {
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            work_[idx3(g, k)] = readDecimalDotsRemoved(toStdString(tendencyField(g, k)->text()));
}

void TFspTagVerw::gradesClick() {
    const OutcomeBytes grades = computeGrades(work_, readDecimalDotsRemoved(toStdString(eLimitD_->text())));
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k) lines_[static_cast<std::size_t>(g - 1)]->setGrade(k, grades[idx3(g, k)]);
    if (!hasTendencyText()) return;
    OutcomeBytes shown{};
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            shown[idx3(g, k)] = readGradeLetter(toStdString(
                lines_[static_cast<std::size_t>(g - 1)]->eTend[static_cast<std::size_t>(k - 1)]->text()));
    const ClassMasks masks = classMasksOf(shown);
    ctx_.state.classMasks = masks.masks;
    ctx_.state.classCounts = masks.counts;
    emit ctx_.notifier.classMasksWritten();
}

void TFspTagVerw::ranksClick() {
    if (!hasTendencyText()) {
        ctx_.dialogs.error(QStringLiteral("Ohne Tendenz-Prozentwerte kann keine Rangfolge erstellt werden."));
        return;
    }
    TSpieltag& day = ctx_.state.aktSpieltag;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            day.Proz[idx3(g, k)] = readDecimalDotsRemoved(toStdString(tendencyField(g, k)->text()));
    if (hasTendencies(day.Proz)) day.Folge = computeFolge(day.Proz);
    const Ranks ranks = computeRanks(day.Proz, day.Folge);
    day.Rang = ranks.rang;
    day.RangSpiel = ranks.rangSpiel;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            lines_[static_cast<std::size_t>(g - 1)]->setRank(k, ranks.rang[idx3(g, k)]);
}

void TFspTagVerw::BAuswClick() {
    std::array<std::string, 39> letters;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            letters[idx3(g, k)] = toStdString(
                lines_[static_cast<std::size_t>(g - 1)]->eTend[static_cast<std::size_t>(k - 1)]->text());
    const ResultRowEvaluation ev =
        evaluateResultRow(toStdString(lGewReihe_->text()), letters, ctx_.state.aktSpieltag.Proz);
    if (reportFailure(ev.error)) return;
    lTzw_->setText(QString::number(ev.signChanges));
    for (int c = 1; c <= 3; ++c)
        gTz_->setCell(c, 1, QString::number(ev.signCounts[static_cast<std::size_t>(c - 1)]));
    for (int c = 1; c <= 4; ++c)
        gTendenz_->setCell(c, 1, QString::number(ev.gradeCounts[static_cast<std::size_t>(c - 1)]));
    if (!ev.quoteFactor) {
        ctx_.dialogs.error(QString::fromUtf8(kNoTendenciesQuoteFactorMessage));
        return;
    }
    lQf_->setText(toQString(quoteFactorText(*ev.quoteFactor)));
}

void TFspTagVerw::downloadMatchdayClick() {
    const TDate day = selectedDate(comboDate2_);
    const MatchdayDownload d = whileBusy([&] {
        return downloadMatchday(ctx_.http, MakerServer::fromSettings(ctx_.settings()),
                                ctx_.state.paths.spieltage, ctx_.state.paths.temp, day);
    });
    if (!d.connected) {
        ctx_.dialogs.info(QString::fromUtf8(kNoConnectionMessage));
        return;
    }
    showStatus(d.ok ? Status::Success : Status::Failure);
    startBlink();
    if (d.ok) SpieltagEinlesen(toQString(d.file.string()));
}

void TFspTagVerw::downloadResultsClick() {
    const TDate day = selectedDate(comboDate2_);
    const ResultsDownload d = whileBusy([&] {
        return downloadResults(ctx_.http, MakerServer::fromSettings(ctx_.settings()),
                               ctx_.state.paths.ergebnisse, ctx_.state.paths.temp, day, ctx_.clock.now());
    });
    if (!d.attempted) return;
    if (!d.connected) {
        ctx_.dialogs.info(QString::fromUtf8(kNoConnectionMessage));
        showStatus(Status::Failure);
        startBlink();
        return;
    }
    if (!d.downloaded) ctx_.dialogs.info(toQString(d.message));
    reportFailure(d.readError);
    if (d.results) {
        ctx_.state.ergebnis = *d.results;
        for (int g = 1; g <= kGames; ++g) {
            TFfrspVerw* line = lines_[static_cast<std::size_t>(g - 1)];
            line->eTor1->setText(toQString(goalsText(d.results->Tor[idx2(g, 1)])));
            line->eTor2->setText(toQString(goalsText(d.results->Tor[idx2(g, 2)])));
            {
                const QSignalBlocker b(line->cbErs);
                line->cbErs->setChecked(line->eTor1->text() == QLatin1String("E"));
            }
            const std::string& resultRow = d.results->Reihe;
            if (static_cast<std::size_t>(g) <= resultRow.size())
                line->eErg->setText(QString(QChar::fromLatin1(resultRow[static_cast<std::size_t>(g - 1)])));
        }
    }
    showStatus(d.results ? Status::Success : Status::Failure);
    startBlink();
}

void TFspTagVerw::oddsQueryClick() {
    const std::string base = ctx_.settings().read(kLotteryAddress);
    const OddsQuery query =
        whileBusy([&] { return queryOddsPage(ctx_.http, base, toStdString(comboDate_->currentText())); });
    const OddsPage& odds = query.page;
    if (!query.loaded || !odds.stakeLineFound) return;  // the query gives up silently
    if (odds.stakeAvailable) {
        eEinsatz_->setText(toQString(odds.stake) + QStringLiteral(" "));
        eTippreihen_->setText(toQString(formatNumber(readDecimalDotsRemoved(odds.stake) * 2, 0)) +
                              QStringLiteral(" "));
        noStakeDataLabel_->hide();
    } else {
        eEinsatz_->clear();
        noStakeDataLabel_->show();
        noStakeDataTimer_.start();
        if (ctx_.sounds) ctx_.sounds->alert();
    }
    if (odds.payouts) {
        for (int c = 1; c <= 4; ++c)
            gQuote_->setCell(c, 1, toQString((*odds.payouts)[static_cast<std::size_t>(c - 1)]));
        estimateLabel_->hide();
    }
}

void TFspTagVerw::estimatePayoutsClick() {
    // The stake in rows: the row field, else two rows per euro of the stake field.
    double rows = readDecimalDotsRemoved(toStdString(eTippreihen_->text()));
    if (!(rows > 0)) rows = 2 * readDecimalDotsRemoved(toStdString(eEinsatz_->text()));
    if (!(rows >= 1) || rows != std::floor(rows)) {
        ctx_.dialogs.info(QString::fromUtf8(kEstimateStakeMessage));
        return;
    }
    TSpieltag day;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            day.Proz[idx3(g, k)] = readDecimalDotsRemoved(toStdString(tendencyField(g, k)->text()));
    if (!hasTendencies(day.Proz)) {
        ctx_.dialogs.info(QString::fromUtf8(kEstimateNoTendenciesMessage));
        return;
    }
    for (int g = 1; g <= kGames; ++g) {
        const auto digit = readOutcomeDigit(toStdString(line(g)->eErg->text()));
        if (!digit || (*digit != 1 && *digit != 0 && *digit != 2)) {
            ctx_.dialogs.info(QStringLiteral("Spiel %1 hat kein Ergebnis 1, 0 oder 2.").arg(g));
            return;
        }
        day.Erg[static_cast<std::size_t>(g - 1)] = static_cast<std::uint8_t>(*digit);
    }
    const PayoutEstimate estimate = estimatePayouts(day, resultRowOf(day), static_cast<long long>(rows));
    for (int c = 1; c <= 4; ++c)
        gQuote_->setCell(c, 1, toQString(estimate.payoutTexts[static_cast<std::size_t>(c - 1)]));
    estimateLabel_->show();
}

}  // namespace velmora::gui
