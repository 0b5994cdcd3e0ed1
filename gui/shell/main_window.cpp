#include "gui/shell/main_window.h"

#include "gui/construction/flexi_window.h"
#include "gui/construction/workbench_window.h"
#include "gui/processing/gt_import_window.h"
#include "gui/processing/gt_window.h"
#include "gui/processing/same_as_window.h"
#include "gui/shell/update_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/io/news.h"
#include "engine/io/server.h"
#include "gui/construction/structure_window.h"
#include "gui/evaluation/garantie_xl_window.h"
#include "gui/evaluation/prize_table_window.h"
#include "gui/evaluation/statistics_window.h"
#include "gui/evaluation/win_check_window.h"
#include "gui/live/live_window.h"
#include "gui/matchday/matchday_editor.h"
#include "gui/matchday/odds_converter.h"
#include "gui/output/input_window.h"
#include "gui/output/merge_window.h"
#include "gui/output/print_window.h"
#include "gui/output/slip_detail_window.h"
#include "gui/output/tip_picture_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/icons.h"
#include "gui/platform/navigation_frame.h"
#include "gui/platform/planned_windows.h"
#include "gui/platform/sample_data.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/permutation_window.h"
#include "gui/processing/qcheck_window.h"
#include "gui/processing/special_filter_window.h"
#include "gui/shell/info_window.h"

namespace velmora::gui {

namespace {
// Special targets of menu entries that open no tool window.
const QString kEnd = QStringLiteral(":end");
const QString kCalculator = QStringLiteral(":calc");
const QString kSamples = QStringLiteral(":samples");
const QString kHelp = QStringLiteral(":help");
const QString kHelpSearch = QStringLiteral(":search");

// A caption that acts like the button beside it.
class ClickLabel : public QLabel {
  public:
    ClickLabel(const QString& text, std::function<void()> action, QWidget* parent)
        : QLabel(text, parent), action_(std::move(action)) {
        setCursor(Qt::PointingHandCursor);
        setWordWrap(true);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        if (isEnabled() && action_) action_();
    }

  private:
    std::function<void()> action_;
};
}  // namespace

TFAuswertung::TFAuswertung(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("Bclose"), QStringLiteral("BFQuote"), QStringLiteral("BCalc"),
                     QStringLiteral("BFAnalyse"), QStringLiteral("BFZeigen"),
                     QStringLiteral("BFGarantieXL")});
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("Menu1"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, menu_);
    buildMenu();
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    buildPage(page);
    scroll->setWidget(page);
    contentLayout()->addWidget(scroll, 1);
    contentLayout()->addWidget(buildNews());
    auto* hide = new QToolButton(this);
    hide->setObjectName(QStringLiteral("BHide"));
    hide->hide();
    connect(hide, &QToolButton::clicked, this, &QWidget::hide);
    setClientSize(840, 620);
    setWindowOpacity(0.0);  // the start window fades it in
    timer_.setInterval(200);
    refreshAvailability();
}

QAction* TFAuswertung::addEntry(QMenu* menu, const QString& text, const QString& target, int page) {
    QAction* a = menu->addAction(text);
    connect(a, &QAction::triggered, this, [this, target, page] { openTarget(target, page); });
    targets_.emplace_back(a, target);
    return a;
}

void TFAuswertung::buildMenu() {
    QMenu* datei = menu_->addMenu(QStringLiteral("Datei"));
    addEntry(datei, QStringLiteral("&Beenden"), kEnd);

    QMenu* spieltag = menu_->addMenu(QStringLiteral("Spieltag"));
    addEntry(spieltag, QStringLiteral("Spieltag &anlegen und verwalten"), TFspTagVerw::kName);
    addEntry(spieltag, QStringLiteral("Spieltag &live verfolgen"), TFLive::kName);

    QMenu* konstruktion = menu_->addMenu(QStringLiteral("Tipp-Konstruktion"));
    addEntry(konstruktion, QStringLiteral("&Baukasten - Tippstruktur"), TFBaukasten::kName);
    addEntry(konstruktion, QStringLiteral("Tippreihen-&Erstellung"), TFOptimier::kName);
    addEntry(konstruktion, QStringLiteral("&Teil- und Vollsysteme"), TFOptimier::kName, 0);
    addEntry(konstruktion, QStringLiteral("&Rang-Kürzungen"), TFOptimier::kName, 1);
    addEntry(konstruktion, QStringLiteral("&ABC-Grundtipp"), TFOptimier::kName, 2);
    addEntry(konstruktion, QStringLiteral("Genaus&o-Tipp"), TFGuru::kName);
    addEntry(konstruktion, QStringLiteral("&Grundtipp-Systeme"), TFGT::kName);
    addEntry(konstruktion, QStringLiteral("Flexi-Tipp"), TFFlexi::kName);

    QMenu* bearbeitung = menu_->addMenu(QStringLiteral("Tipp-Bearbeitung"));
    addEntry(bearbeitung, QStringLiteral("&Grund-Filter"), TFFilter1::kName);
    addEntry(bearbeitung, QStringLiteral("S&pezial-Filter"), TFFilter2::kName);
    addEntry(bearbeitung, QStringLiteral("&Quoten-Schere"), TFQCheck::kName);
    addEntry(bearbeitung, QStringLiteral("Tipps &zusammenführen"), TFTippverw::kName);
    addEntry(bearbeitung, QStringLiteral("&Copy && Paste"), TFEingabe::kName);

    QMenu* analysen = menu_->addMenu(QStringLiteral("Tipp-Analysen"));
    addEntry(analysen, QStringLiteral("Struktur und Trefferanalyse"), TFAnalyse::kName);
    addEntry(analysen, QStringLiteral("&Quotencheck"), TFQCheck::kName);
    addEntry(analysen, QStringLiteral("Gewinnprüfung"), TFGewonnen::kName);
    addEntry(analysen, QStringLiteral("&Gewinntabelle"), TFgewtabelle::kName);
    addEntry(analysen, QStringLiteral("Gewinntabelle XL"), TFgarantieXL::kName);

    QMenu* extras = menu_->addMenu(QStringLiteral("Extras"));
    addEntry(extras, QStringLiteral("&Buchmacherquoten in Tendenzprozente wandeln"), TFToolQuoZuProz::kName);
    addEntry(extras, QStringLiteral("Taschenrechner von Windows"), kCalculator);
    addEntry(extras, QStringLiteral("&Permutation einer Tippreihe mit Quotenfaktoren"), TFTool2::kName);
    addEntry(extras, QStringLiteral("&Druck in Tippscheine"), TFDruck::kName);
    addEntry(extras, QStringLiteral("Programm auf Aktualität prüfen"), TFUpdate::kName);
    addEntry(extras, QStringLiteral("Beispiel&daten einrichten…"), kSamples);

    QMenu* hilfe = menu_->addMenu(QStringLiteral("Hilfe"));
    addEntry(hilfe, QStringLiteral("&Inhalt"), kHelp);
    addEntry(hilfe, QStringLiteral("&Suchen..."), kHelpSearch);
    addEntry(hilfe, QStringLiteral("Programm auf Aktualität prüfen"), TFUpdate::kName);
    addEntry(hilfe, QStringLiteral("In&fo..."), TFInfo::kName);
}

void TFAuswertung::buildPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* heading = makeHeading(QStringLiteral("Der Weg zum guten Tipp:"), page, 4);
    layout->addWidget(heading);

    struct Entry {
        Entry(QString caption, QString target, QString tile, QColor colour, int page = -1,
              QString version = {})
            : caption(std::move(caption)),
              target(std::move(target)),
              tile(std::move(tile)),
              colour(colour),
              page(page),
              version(std::move(version)) {}
        QString caption;
        QString target;
        QString tile;
        QColor colour;
        int page;
        QString version;
    };
    const auto addEntryTo = [this, page](QGridLayout* grid, int row, int col, const Entry& e) {
        auto* button = new QToolButton(page);
        button->setIcon(tileIcon(e.tile, e.colour, 32));
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(true);
        const QString target = e.target;
        const int p = e.page;
        connect(button, &QToolButton::clicked, this, [this, target, p] { openTarget(target, p); });
        targets_.emplace_back(button, target);
        auto* cell = new QWidget(page);
        auto* v = new QVBoxLayout(cell);
        v->setContentsMargins(0, 0, 0, 0);
        QString text = e.caption;
        text.replace(QStringLiteral("&&"), QStringLiteral("&"));
        auto* caption = new ClickLabel(
            text, [this, target, p] { openTarget(target, p); }, cell);
        caption->setStyleSheet(
            QStringLiteral("QLabel { color: #1f4e9a; } QLabel:disabled { color: #909090; }"));
        targets_.emplace_back(caption, target);
        v->addWidget(caption);
        if (!e.version.isEmpty()) {
            auto* version = new ClickLabel(
                e.version, [this, target, p] { openTarget(target, p); }, cell);
            QFont vf = version->font();
            vf.setPointSize(std::max(6, vf.pointSize() - 2));
            version->setFont(vf);
            version->setStyleSheet(
                QStringLiteral("QLabel { color: #a00000; } QLabel:disabled { color: #909090; }"));
            targets_.emplace_back(version, target);
            v->addWidget(version);
        }
        grid->addWidget(button, row, col * 2);
        grid->addWidget(cell, row, col * 2 + 1);
    };

    const QColor blue(0x2B, 0x57, 0x9A), green(0x3C, 0x9F, 0x0B), orange(0xE0, 0x7A, 0x10);
    // The four steps, each beside the buttons that take it.
    auto* steps = new QGridLayout();
    const QString texts[] = {
        QStringLiteral("Zunächst ist der Spieltag mit den Tendenzen für die Spielausgänge anzulegen bzw. "
                       "herunterzuladen."),
        QStringLiteral("Anschließend ist die persönliche Einschätzung zu den Spielausgängen zu treffen und "
                       "über Bänke und "
                       "Zweiwege die Tippstruktur festzulegen."),
        QStringLiteral(
            "Der aus der Tippstruktur resultierende Pool möglicher Tippreihen kann dann nach verschiedenen "
            "Kriterien gefiltert werden."),
        QStringLiteral(
            "Alternativ besteht die Möglichkeit den Tipp mit System-Unterstützung oder Rang-Kürzung oder als "
            "ABC-Grundtipp zu erstellen und anschließend filtern und auf Quoten checken zu lassen.")};
    const std::vector<std::vector<Entry>> stepButtons{
        {{QStringLiteral("Spieltag"), TFspTagVerw::kName, QStringLiteral("ST"), green}},
        {{QStringLiteral("Tippstruktur"), TFBaukasten::kName, QStringLiteral("TS"), green}},
        {{QStringLiteral("Grund-Filter"), TFFilter1::kName, QStringLiteral("F1"), green},
         {QStringLiteral("Spezial-Filter"), TFFilter2::kName, QStringLiteral("F2"), green}},
        {{QStringLiteral("Tippreihen-Erstellung"), TFOptimier::kName, QStringLiteral("OP"), green},
         {QStringLiteral("Quotencheck"), TFQCheck::kName, QStringLiteral("QC"), green}},
    };
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + texts[i], page);
        label->setWordWrap(true);
        steps->addWidget(label, i, 0);
        int col = 1;
        for (const Entry& e : stepButtons[static_cast<std::size_t>(i)]) {
            auto* sub = new QGridLayout();
            addEntryTo(sub, 0, 0, e);
            steps->addLayout(sub, i, col++);
        }
    }
    steps->setColumnStretch(0, 3);
    steps->setColumnStretch(1, 1);
    steps->setColumnStretch(2, 1);
    layout->addLayout(steps);

    auto* grid = new QGridLayout();
    const std::vector<Entry> features{
        {QStringLiteral(
             "Verfolgen Sie den Spieltag und sehen Sie Treffer und Chancen Ihrer Tipps mit jeder Spiel- "
             "standsveränderung."),
         TFLive::kName, QStringLiteral("LV"), blue},
        {QStringLiteral("Wollen Sie Tipp und dessen Struktur mit anderen teilen, machen Sie ein Abbild."),
         TFZeigen::kName, QStringLiteral("AB"), blue, -1, QStringLiteral("Ab Version 1.4.0.0")},
        {QStringLiteral("Fügen Sie Tippreihen über copy && paste ein."), TFEingabe::kName,
         QStringLiteral("CP"), blue},
        {QStringLiteral("Analysieren Sie die Tipp-\nstruktur."), TFAnalyse::kName, QStringLiteral("AN"),
         blue},
        {QStringLiteral("Lassen Sie die Gewinn-\ntabelle für Ihren Tipp erstellen."), TFgewtabelle::kName,
         QStringLiteral("GW"), blue},
        {QStringLiteral("Bringen Sie beliebige Tippreihen- Pools auf Wunschgröße"), TFOptimier::kName,
         QStringLiteral("RK"), blue, 1},
        {QStringLiteral("Drucken Sie Ihre Tippreihen in Spielscheine."), TFDruck::kName, QStringLiteral("DR"),
         blue},
        {QStringLiteral("Führen Sie einfach zwei Tipps zusammen."), TFTippverw::kName, QStringLiteral("TZ"),
         blue},
        {QStringLiteral("Werten Sie Gewinn- \nreihen sta- tistisch aus."), TFStatistik::kName,
         QStringLiteral("SX"), blue},
        {QStringLiteral("Der Tipp kann exakt nach Buchmacher- Quoten erstellt werden."), TFGuru::kName,
         QStringLiteral("GT"), orange},
        {QStringLiteral("Grundtippsysteme - mit Fehlern zum Gewinn\nGTS"), TFGT::kName, QStringLiteral("GTS"),
         orange, -1, QStringLiteral("Ab Version 1.4.1.0")},
        {QStringLiteral("Tippreihen in ein System wandeln"), TFGTImport::kName, QStringLiteral("IM"), orange,
         -1, QStringLiteral("Ab Version 1.7.2.0")},
        {QStringLiteral("Konstruieren Sie Ihren Tipp flexibel mit verschiedenen Instrumenten.\nFlexi-Tipp"),
         TFFlexi::kName, QStringLiteral("FX"), orange, -1, QStringLiteral("Ab Version 1.6.0.0")},
        {QStringLiteral("VEW-Systeme-Abwicklung und Gewinnprüfung"), TFGewonnen::kName, QStringLiteral("GP"),
         orange},
    };
    for (std::size_t i = 0; i < features.size(); ++i)
        addEntryTo(grid, static_cast<int>(i / 2), static_cast<int>(i % 2), features[i]);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addStretch(1);
}

QWidget* TFAuswertung::buildNews() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("GBNews"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(4, 2, 4, 2);
    newsToggle_ = new QToolButton(box);
    newsToggle_->setObjectName(QStringLiteral("BNews"));
    newsToggle_->setText(QStringLiteral("News"));
    newsToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    newsToggle_->setArrowType(Qt::RightArrow);
    newsToggle_->setAutoRaise(true);
    connect(newsToggle_, &QToolButton::clicked, this, [this] { setNewsExpanded(!newsExpanded_); });
    v->addWidget(newsToggle_);
    newsBody_ = new QWidget(box);
    auto* bv = new QVBoxLayout(newsBody_);
    bv->setContentsMargins(0, 0, 0, 0);
    news_ = new QTextBrowser(newsBody_);
    news_->setObjectName(QStringLiteral("WBNews"));
    news_->setOpenLinks(false);
    connect(news_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            ctx_.desktop.openUrl(url);
    });
    news_->setMinimumHeight(160);
    bv->addWidget(news_);
    newsBody_->hide();
    v->addWidget(newsBody_);
    return box;
}

void TFAuswertung::setNewsExpanded(bool expanded) {
    if (expanded == newsExpanded_) return;
    newsExpanded_ = expanded;
    newsToggle_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    newsBody_->setVisible(expanded);
    if (!expanded) return;
    news_->clear();
    const NewsResult result =
        whileBusy([this] { return loadNews(ctx_.http, MakerServer::fromSettings(ctx_.settings())); });
    if (result.connected)
        news_->setHtml(QString::fromStdString(result.html));
    else
        ctx_.dialogs.info(QString::fromUtf8(kNoConnectionNewsMessage));
}

void TFAuswertung::openTarget(const QString& target, int page) {
    if (target == kEnd) {
        if (ctx_.endProgram) ctx_.endProgram();
    } else if (target == kCalculator) {
        if (!ctx_.desktop.startCalculator())
            ctx_.dialogs.info(QStringLiteral("Auf diesem System wurde kein Taschenrechner gefunden."));
    } else if (target == kSamples) {
        setUpSamples();
    } else if (target == kHelp) {
        if (ctx_.showHelp) ctx_.showHelp(1010);
    } else if (target == kHelpSearch) {
        if (ctx_.showHelpSearch) ctx_.showHelpSearch();
    } else if (target == QLatin1String(TFFilter2::kName)) {
        openSpecialFilterWindow(ctx_);
    } else if (ToolWindow* w = ctx_.windows.open(target)) {
        if (page >= 0) w->showPage(page);
    }
}

void TFAuswertung::setUpSamples() {
    if (!ctx_.dialogs.confirm(QStringLiteral(
            "Die Beispieldaten (32 Spieltage der Saison 2024/25 mit Ergebnissen, Liga- und Vereinslisten, "
            "Spielscheine und ein Filter) in den Datenordner kopieren?\r\rDateien, die es dort schon gibt, "
            "bleiben unverändert.")))
        return;
    const SampleCopy copy = copySampleSeason(ctx_.state.paths);
    if (reportFailure(copy.result)) return;
    ctx_.dialogs.info(QStringLiteral("%1 Dateien wurden kopiert, %2 vorhandene Dateien blieben unverändert.")
                          .arg(copy.copied)
                          .arg(copy.kept));
}

void TFAuswertung::refreshAvailability() {
    for (auto& [object, target] : targets_) {
        const bool on = target.startsWith(QLatin1Char(':')) || ctx_.windows.available(target);
        if (auto* a = qobject_cast<QAction*>(object))
            a->setEnabled(on);
        else if (auto* w = qobject_cast<QWidget*>(object))
            w->setEnabled(on);
    }
    if (navigation()) navigation()->refreshAvailability();
}

void TFAuswertung::buildRowTable() {
    QApplication::processEvents();
    ctx_.state.buildAllRows();
    QApplication::processEvents();
}

void TFAuswertung::closeEvent(QCloseEvent* event) {
    // Closing only hides the main window; the program ends through the menu bar.
    event->ignore();
    hide();
}

}  // namespace velmora::gui
