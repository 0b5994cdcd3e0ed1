#include "gui/construction/pool_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/format/row_files.h"
#include "engine/format/row_text.h"
#include "engine/format/tip_file.h"
#include "engine/model/numbers.h"
#include "gui/construction/pool_memo.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/icons.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/qcheck_window.h"

namespace velmora::gui {

namespace {
const char* const kTag = "Tag";

QToolButton* iconButton(QWidget* parent, const char* name, const QString& caption, const QString& tile) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setIcon(tileIcon(tile, QColor(0x2B, 0x57, 0x9A), 24));
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}
}  // namespace

TFPool::TFPool(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    setAttribute(Qt::WA_DeleteOnClose);  // freed when closed, created anew on demand
    auto* title = makeHeading(QStringLiteral("Tippreihen-Pool"), this);
    addToMenuPanel(title);
    auto* position = iconButton(this, "bsSkinSpeedButton13", {}, QStringLiteral("PO"));
    position->setToolTip(QStringLiteral("Fensterposition speichern"));
    connect(position, &QToolButton::clicked, this, [this] { storePosition(); });
    addToMenuPanel(position);

    auto* body = new QHBoxLayout;
    contentLayout()->addLayout(body, 1);

    mPool_ = new PoolMemo(this);
    mPool_->setObjectName(QStringLiteral("MPool"));
    mPool_->setMinimumWidth(260);
    body->addWidget(mPool_, 1);

    auto* side = new QVBoxLayout;
    body->addLayout(side);
    auto* countCaption = new QLabel(QStringLiteral("Anzahl Tippreihen:"), this);
    side->addWidget(countCaption);
    lAnzahl_ = new QLabel(QStringLiteral("0"), this);
    lAnzahl_->setObjectName(QStringLiteral("LAnzahl"));
    makeBold(lAnzahl_);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(lAnzahl_);
    auto* recount = iconButton(this, "bsSkinSpeedButton2", {}, QStringLiteral("Σ"));
    recount->setToolTip(QStringLiteral("Zeilen neu zählen"));
    connect(recount, &QToolButton::clicked, this, &TFPool::recountClick);
    countRow->addWidget(recount);
    countRow->addStretch(1);
    side->addLayout(countRow);

    auto* group = new QGroupBox(QStringLiteral("Trennzeichen wählen"), this);
    group->setObjectName(QStringLiteral("RG1"));
    auto* groupLayout = new QVBoxLayout(group);
    separators_ = new QButtonGroup(this);
    const QStringList items{QStringLiteral(","), QStringLiteral(";"), QStringLiteral("Leerz."),
                            QStringLiteral("ohne")};
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], group);
        separators_->addButton(r, i);
        groupLayout->addWidget(r);
    }
    separators_->button(0)->setChecked(true);
    connect(separators_, &QButtonGroup::idClicked, this, [this](int) { separatorChosen(); });
    side->addWidget(group);

    bZeig_ = new QPushButton(QStringLiteral("Trenner anwenden"), this);
    bZeig_->setObjectName(QStringLiteral("BZeig"));
    bZeig_->setProperty(kTag, 1);
    connect(bZeig_, &QPushButton::clicked, this, &TFPool::BZeigClick);
    side->addWidget(bZeig_);
    side->addSpacing(12);

    auto* saveText = iconButton(this, "bsSkinSpeedButton1", QStringLiteral("Als Textdatei speichern..."),
                                QStringLiteral("TX"));
    connect(saveText, &QToolButton::clicked, this, &TFPool::saveAsTextClick);
    side->addWidget(saveText);
    auto* saveTip =
        iconButton(this, "BSave", QStringLiteral("Als Spielschein speichern..."), QStringLiteral("SS"));
    connect(saveTip, &QToolButton::clicked, this, &TFPool::BSaveClick);
    side->addWidget(saveTip);
    auto* clip = iconButton(this, "bsSkinSpeedButton4", QStringLiteral("Tippreihen in Zwischenablage"),
                            QStringLiteral("ZA"));
    connect(clip, &QToolButton::clicked, this, &TFPool::copyToClipboardClick);
    side->addWidget(clip);
    bQuoteCheck_ = iconButton(this, "bsSkinSpeedButton5", QStringLiteral("Reihen auf Quoten- Faktor checken"),
                              QStringLiteral("QC"));
    connect(bQuoteCheck_, &QToolButton::clicked, this, &TFPool::quoteCheckClick);
    side->addWidget(bQuoteCheck_);
    side->addSpacing(12);
    lDatei_ = new QLabel(this);
    lDatei_->setObjectName(QStringLiteral("LDatei"));
    lDatei_->setWordWrap(true);
    side->addWidget(lDatei_);
    side->addStretch(1);

    bQuoteCheck_->setEnabled(ctx_.windows.available<TFQCheck>());
    setClientSize(560, 620);
}

void TFPool::showEvent(QShowEvent* event) {
    bQuoteCheck_->setEnabled(ctx_.windows.available<TFQCheck>());
    ToolWindow::showEvent(event);
}

void TFPool::readSettings() {
    const int index = ctx_.settings().read(kPoolSeparator);
    setSeparatorIndex(index >= 0 && index <= 3 ? index : 0);
}

void TFPool::writeSettings() {
    reportFailure(ctx_.settings().write(kPoolSeparator, separatorIndex()));
}

int TFPool::separatorIndex() const {
    return std::max(0, separators_->checkedId());
}

void TFPool::setSeparatorIndex(int index) {
    if (QAbstractButton* b = separators_->button(index)) b->setChecked(true);
}

int TFPool::shownSlot() const {
    return bZeig_->property(kTag).toInt();
}

std::string TFPool::memoText() const {
    return mPool_->text();
}

void TFPool::setCount(std::size_t count) {
    lAnzahl_->setText(QString::fromStdString(formatNumber(static_cast<double>(count), 0)));
}

void TFPool::PoolZeigen(int slot) {
    if (slot < 0 || slot > kPoolSlots) return;
    BusyCursor busy;
    // The file label names the text saved from the memo before; the memo is written anew.
    lDatei_->clear();
    bZeig_->setProperty(kTag, slot);
    const TPufM& rows = ctx_.state.slot(slot);
    mPool_->setText(poolText(rows, separatorOfIndex(separatorIndex()).value_or(TextSeparator::Komma)));
    setCount(rows.size());
}

void TFPool::BZeigClick() {
    PoolZeigen(shownSlot());
    mPool_->show();
}

void TFPool::separatorChosen() {
    PoolZeigen(shownSlot());
}

void TFPool::saveAsTextClick() {
    const QString path = ctx_.dialogs.saveFile(QStringLiteral("Tippreihen-Pool speichern"),
                                               QString::fromStdString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Datei|*.txt|CSV-Datei|*.csv"));
    if (path.isEmpty()) return;
    BusyCursor busy;
    if (reportFailure(writePoolTextFile(path.toStdString(), memoText()))) return;
    lDatei_->setText(QFileInfo(path).fileName());
}

void TFPool::BSaveClick() {
    const std::string text = memoText();
    if (countRowLines(text) == 0) {
        ctx_.dialogs.error(QString::fromUtf8(pool_message::kEmptyMemo));
        return;
    }
    const QString path = ctx_.dialogs.saveFile(QStringLiteral("Spielschein speichern"),
                                               QString::fromStdString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein-Datei|*.tt13"));
    if (path.isEmpty()) return;
    BusyCursor busy;
    const std::vector<TErg> rows = tipRowsFromPoolText(text);
    if (rows.empty()) {
        ctx_.dialogs.error(QString::fromUtf8(kNothingToSaveMessage));
        return;
    }
    if (reportFailure(writeTipFile(path.toStdString(), rows))) return;
    lDatei_->setText(QFileInfo(path).fileName());
    mPool_->show();
}

void TFPool::copyToClipboardClick() {
    BusyCursor busy;
    QApplication::clipboard()->setText(QString::fromStdString(memoText()));
}

void TFPool::recountClick() {
    setCount(countRowLines(memoText()));
}

void TFPool::quoteCheckClick() {
    if (countRowLines(memoText()) == 0) {
        ctx_.dialogs.error(QString::fromUtf8(pool_message::kNothingToCheck));
        return;
    }
    if (separatorIndex() == static_cast<int>(TextSeparator::Ohne)) {
        setSeparatorIndex(static_cast<int>(TextSeparator::Komma));
        PoolZeigen(shownSlot());
    }
    BusyCursor busy;
    std::vector<TAnalyseArray> rows = quoteCheckRows(memoText());
    if (rows.empty()) {
        ctx_.dialogs.error(QString::fromUtf8(pool_message::kNothingToCheck));
        return;
    }
    // The quote check takes the rows one window hands to another.
    ctx_.state.reihen = std::move(rows);
    if (auto* check = ctx_.windows.get<TFQCheck>()) check->takeRows(ctx_.state.reihen);
}

}  // namespace velmora::gui
