#include "gui/shell/help_viewer.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "gui/platform/context.h"

// The pages are compiled into the static library; its resources must be registered by hand.
static void registerHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace velmora::gui {

const std::vector<HelpTopic>& helpTopics() {
    static const bool registered = (registerHelpResources(), true);
    (void)registered;
    static const std::vector<HelpTopic> topics{
        {0, QStringLiteral("qrc:/help/index.html"), QStringLiteral("Inhalt")},
        {1010, QStringLiteral("qrc:/help/1010.html"), QStringLiteral("Der Weg zum guten Tipp")},
        {1011, QStringLiteral("qrc:/help/1011.html"), QStringLiteral("Programm-Info")},
        {1012, QStringLiteral("qrc:/help/1012.html"), QStringLiteral("Programm auf Aktualität prüfen")},
        {1020, QStringLiteral("qrc:/help/1020.html"), QStringLiteral("Spieltags-Verwaltung")},
        {1021, QStringLiteral("qrc:/help/1021.html"),
         QStringLiteral("Buchmacherquoten in Tendenzprozente wandeln")},
        {1030, QStringLiteral("qrc:/help/1030.html"), QStringLiteral("Tippstruktur (Baukasten)")},
        {1031, QStringLiteral("qrc:/help/1031.html"),
         QStringLiteral("Tippreihen-Pool ansehen und speichern")},
        {1032, QStringLiteral("qrc:/help/1032.html"), QStringLiteral("Tipp-Erstellung")},
        {1034, QStringLiteral("qrc:/help/1034.html"), QStringLiteral("Flexitipp")},
        {1040, QStringLiteral("qrc:/help/1040.html"), QStringLiteral("Grundfilter")},
        {1041, QStringLiteral("qrc:/help/1041.html"), QStringLiteral("Spezial-ABC-Filter")},
        {1042, QStringLiteral("qrc:/help/1042.html"), QStringLiteral("Quotencheck")},
        {1043, QStringLiteral("qrc:/help/1043.html"),
         QStringLiteral("Permutation einer Tippreihe mit Quoten-Faktoren")},
        {1044, QStringLiteral("qrc:/help/1044.html"), QStringLiteral("Struktur und Trefferanalyse")},
        {1045, QStringLiteral("qrc:/help/1045.html"), QStringLiteral("Garantietabelle")},
        {1046, QStringLiteral("qrc:/help/1046.html"), QStringLiteral("Grundtippsysteme")},
        {1048, QStringLiteral("qrc:/help/1048.html"), QStringLiteral("Tippreihen in Systeme wandeln")},
        {1047, QStringLiteral("qrc:/help/1047.html"), QStringLiteral("Genauso-Tipp")},
        {1050, QStringLiteral("qrc:/help/1050.html"), QStringLiteral("Gewinntabelle")},
        {1051, QStringLiteral("qrc:/help/1051.html"), QStringLiteral("Gewinntabelle XL")},
        {1052, QStringLiteral("qrc:/help/1052.html"), QStringLiteral("Gewinnprüfung")},
        {1053, QStringLiteral("qrc:/help/1053.html"),
         QStringLiteral("Statistische Auswertungen von Gewinnreihen")},
        {1060, QStringLiteral("qrc:/help/1060.html"), QStringLiteral("Spieltag live verfolgen")},
        {1061, QStringLiteral("qrc:/help/1061.html"), QStringLiteral("Ergebniskombi-Suche")},
        {1100, QStringLiteral("qrc:/help/1100.html"), QStringLiteral("Abbild zeigen und teilen")},
        {1101, QStringLiteral("qrc:/help/1101.html"), QStringLiteral("Druck in Tippscheine")},
        {1102, QStringLiteral("qrc:/help/1102.html"), QStringLiteral("Tipps zusammenführen")},
        {1103, QStringLiteral("qrc:/help/1103.html"), QStringLiteral("Tippreihen über Copy & Paste")},
        {1104, QStringLiteral("qrc:/help/1104.html"), QStringLiteral("Alle A-Werte")},
    };
    return topics;
}

namespace {
QString plainTextOf(const HelpTopic& topic) {
    QFile f(QStringLiteral(":") + topic.file.mid(4));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    return doc.toPlainText();
}
}  // namespace

std::vector<HelpTopic> searchHelp(const QString& query) {
    const QStringList words = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::vector<HelpTopic> found;
    if (words.isEmpty()) return found;
    for (const HelpTopic& t : helpTopics()) {
        const QString text = plainTextOf(t);
        bool all = true;
        for (const QString& w : words) all = all && text.contains(w, Qt::CaseInsensitive);
        if (all) found.push_back(t);
    }
    return found;
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    helpTopics();
    setObjectName(QStringLiteral("Hilfe"));
    setWindowTitle(QStringLiteral("Velmora-Hilfe"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    browser_ = new QTextBrowser(tabs_);
    browser_->setOpenExternalLinks(false);
    tabs_->addTab(browser_, QStringLiteral("Inhalt"));
    auto* searchPage = new QWidget(tabs_);
    auto* sv = new QVBoxLayout(searchPage);
    search_ = new QLineEdit(searchPage);
    search_->setPlaceholderText(QStringLiteral("Suchbegriff eingeben"));
    auto* go = new QPushButton(QStringLiteral("Themen auflisten"), searchPage);
    hits_ = new QListWidget(searchPage);
    sv->addWidget(search_);
    sv->addWidget(go);
    sv->addWidget(hits_, 1);
    tabs_->addTab(searchPage, QStringLiteral("Suchen"));
    layout->addWidget(tabs_);
    connect(go, &QPushButton::clicked, this, &HelpViewer::runSearch);
    connect(search_, &QLineEdit::returnPressed, this, &HelpViewer::runSearch);
    connect(hits_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); });
    resize(720, 560);
}

void HelpViewer::showTopic(int number) {
    const HelpTopic* topic = &helpTopics().front();
    for (const HelpTopic& t : helpTopics())
        if (t.number == number) topic = &t;
    current_ = topic->number;
    browser_->setSource(QUrl(topic->file));
    tabs_->setCurrentIndex(0);
    show();
    raise();
}

void HelpViewer::showSearch() {
    tabs_->setCurrentIndex(1);
    show();
    raise();
    search_->setFocus();
}

bool HelpViewer::searchShown() const {
    return tabs_->currentIndex() == 1;
}

void HelpViewer::runSearch() {
    hits_->clear();
    const auto found = searchHelp(search_->text());
    for (const HelpTopic& t : found) {
        auto* item = new QListWidgetItem(t.title, hits_);
        item->setData(Qt::UserRole, t.number);
    }
    if (found.empty() && !search_->text().trimmed().isEmpty())
        new QListWidgetItem(QStringLiteral("Kein Thema gefunden."), hits_);
}

}  // namespace velmora::gui
