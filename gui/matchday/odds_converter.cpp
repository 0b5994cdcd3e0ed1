#include "gui/matchday/odds_converter.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/io/file_io.h"
#include "engine/io/http_client.h"
#include "engine/matchday/odds.h"
#include "engine/model/numbers.h"
#include "gui/matchday/matchday_editor.h"
#include "gui/platform/heading.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"

namespace velmora::gui {

namespace {
const char* kSample =
    "1,24\t6,50\t11,0\n2,10\t3,40\t3,50\n1,85\t3,60\t4,20\n2,50\t3,20\t2,90\n1,60\t4,00\t5,50\n"
    "3,10\t3,30\t2,30\n2,00\t3,50\t3,70\n1,45\t4,50\t7,00\n2,70\t3,25\t2,60\n1,95\t3,50\t3,90\n"
    "2,30\t3,30\t3,10\n1,70\t3,80\t4,80\n2,90\t3,40\t2,40\n";

StringGrid* oddsGrid(QWidget* parent, const QString& name) {
    auto* g = new StringGrid(parent, 4, 14, 1, 1);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    g->setColumnWidth(0, 26);
    for (int c = 1; c <= 3; ++c) g->setColumnWidth(c, 45);
    g->setCell(0, 0, QStringLiteral("Nr."));
    g->setCell(1, 0, QStringLiteral("1"));
    g->setCell(2, 0, QStringLiteral("0"));
    g->setCell(3, 0, QStringLiteral("2"));
    for (int r = 1; r <= 13; ++r) {
        g->setCell(0, r, QString::number(r));
        for (int c = 1; c <= 3; ++c) g->setCell(c, r, QString());
    }
    for (int r = 0; r <= 13; ++r)
        for (int c = 0; c <= 3; ++c)
            if ((r == 0 || c == 0) && g->item(r, c))
                g->item(r, c)->setFlags(g->item(r, c)->flags() & ~Qt::ItemIsEditable);
    g->setCellStyle([](int col, int row) {
        CellStyle st;
        if (col >= 1 && row >= 1) {
            st.align = CellAlign::Right;
            st.background = QColor(Qt::white);
        }
        return st;
    });
    g->setFixedSize(26 + 3 * 45 + 4, 14 * 19 + 4);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}
}  // namespace

TFToolQuoZuProz::TFToolQuoZuProz(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFDruck"), QStringLiteral("BFUpdate"),
                     QStringLiteral("BFZeigen"), QStringLiteral("BFGewTabelle"), QStringLiteral("BFQcheck"),
                     QStringLiteral("BFStatistik")});
    auto* title = makeHeading(
        QStringLiteral(
            "Buchmacherquoten mit copy && paste einlesen und in Prozentwerte für Tendenzen umrechnen")
            .replace(QStringLiteral("&&"), QStringLiteral("&")),
        this, 0);
    contentLayout()->addWidget(title);

    auto* grid = new QGridLayout();
    m1_ = new QPlainTextEdit(this);
    m1_->setObjectName(QStringLiteral("M1"));
    m1_->setPlainText(QString::fromLatin1(kSample));
    grid->addWidget(m1_, 0, 0, 1, 2);
    grid->addWidget(makeButton(this, QStringLiteral("BAuslesen"), QStringLiteral("Auslesen"),
                               [this] { BAuslesenClick(); }),
                    1, 0);
    grid->addWidget(makeButton(this, QStringLiteral("BGridDel"), QStringLiteral("Textfeld löschen"),
                               [this] { m1_->clear(); }),
                    1, 1);
    grid->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton5"), QStringLiteral("Text sichern"),
                               [this] { saveText(); }),
                    2, 0);
    grid->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Text laden"),
                               [this] { loadText(); }),
                    2, 1);

    g1_ = oddsGrid(this, QStringLiteral("G1"));
    g2_ = oddsGrid(this, QStringLiteral("G2"));
    grid->addWidget(new QLabel(QStringLiteral("Quoten"), this), 3, 2);
    grid->addWidget(g1_, 0, 2, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Prozente"), this), 3, 3);
    grid->addWidget(g2_, 0, 3, 3, 1);
    grid->addWidget(
        makeButton(this, QStringLiteral("bsSkinSpeedButton2"), QStringLiteral("Tabelle links löschen"),
                   [this] {
                       for (int r = 1; r <= 13; ++r)
                           for (int c = 1; c <= 3; ++c) g1_->setCell(c, r, QString());
                   }),
        4, 2);
    grid->addWidget(makeButton(this, QStringLiteral("BRechnen"), QStringLiteral("Quoten umrechnen"),
                               [this] { BRechnenClick(); }),
                    5, 2);
    cbleer_ = new QCheckBox(QStringLiteral("nur leere oder Felder mit \"0,00\" beschreiben"), this);
    cbleer_->setObjectName(QStringLiteral("cbleer"));
    cbleer_->setChecked(true);
    grid->addWidget(cbleer_, 4, 3);
    grid->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton3"),
                               QStringLiteral("Prozentwerte in die Spieltags- verwaltung übernehmen"),
                               [this] { handOver(); }),
                    5, 3);
    auto* bookmaker =
        makeButton(this, QStringLiteral("Image1"), QStringLiteral("Buchmacher"), [this] { openBookmaker(); });
    bookmaker->setToolTip(QStringLiteral("Zum Buchmacher: ") +
                          QString::fromStdString(ctx_.settings().read(kBookmakerAddress)));
    grid->addWidget(bookmaker, 3, 0);
    contentLayout()->addLayout(grid);
    setClientSize(753, 388);
}

void TFToolQuoZuProz::BAuslesenClick() {
    const QString copy = m1_->toPlainText();
    const OddsReadResult r = readPastedOdds(copy.toStdString());
    if (reportFailure(r.error)) return;
    for (int row = 1; row <= r.lines; ++row)
        for (int c = 1; c <= 3; ++c)
            g1_->setCell(c, row,
                         QString::fromStdString(
                             r.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 1)]));
    m1_->setPlainText(copy);
}

void TFToolQuoZuProz::BRechnenClick() {
    for (int row = 1; row <= 13; ++row) {
        const OddsRowConversion c =
            convertOddsRow({g1_->cell(1, row).toStdString(), g1_->cell(2, row).toStdString(),
                            g1_->cell(3, row).toStdString()});
        if (c.status == OddsRowStatus::Incomplete) continue;
        if (c.status == OddsRowStatus::Invalid) {
            ctx_.dialogs.error(QString::fromStdString(invalidOddsMessage(row)));
            return;
        }
        for (int k = 1; k <= 3; ++k)
            g2_->setCell(k, row, QString::fromStdString(c.percent[static_cast<std::size_t>(k - 1)]));
    }
}

void TFToolQuoZuProz::handOver() {
    auto* editor = ctx_.windows.get<TFspTagVerw>();
    if (!editor) return;
    std::array<QString, 39> texts;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k) texts[static_cast<std::size_t>(idx3(g, k))] = g2_->cell(k, g);
    editor->takeTendencies(texts, cbleer_->isChecked());
    ctx_.windows.open<TFspTagVerw>();
}

QString TFToolQuoZuProz::bufferFile() const {
    return QString::fromStdString((ctx_.state.paths.temp / "buquo.tmp").string());
}

void TFToolQuoZuProz::saveText() {
    QDir().mkpath(QString::fromStdString(ctx_.state.paths.temp.string()));
    reportFailure(saveFile(bufferFile().toStdString(), m1_->toPlainText().toStdString()));
}

void TFToolQuoZuProz::loadText() {
    if (!QFileInfo::exists(bufferFile())) return;
    std::string text;
    if (reportFailure(readTextFile(bufferFile().toStdString(), text))) return;
    m1_->setPlainText(QString::fromStdString(text));
}

void TFToolQuoZuProz::openBookmaker() {
    const std::string address = ctx_.settings().read(kBookmakerAddress);
    if (!serverReachable(ctx_.http, address)) {
        ctx_.dialogs.info(QStringLiteral(
            "Um die Seite des Buchmachers zu öffnen, muss eine Verbindung zum Internet bestehen."));
        return;
    }
    ctx_.desktop.openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace velmora::gui
