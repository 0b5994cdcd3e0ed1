/*
 * Shows one set of tip rows in a grid and offers the ways out of it: files, clipboard, spreadsheet
 * and other windows. Rows come in through setRows and live in the grid, and the outputs read them
 * back from there. A typical click first refuses an empty set, then passes the rows to a shared
 * free function. What depends on the surroundings, such as file names, the tab caption and the
 * guarantee table, is asked of the host, which receives this panel as argument. Buttons that lead
 * to other windows follow the window registry.
 */
#include "gui/construction/tip_rows_frame.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/construction/row_output_messages.h"
#include "engine/format/tip_file.h"
#include "engine/model/numbers.h"
#include "gui/construction/row_outputs.h"
#include "gui/construction/workbench_window.h"
#include "gui/platform/planned_windows.h"
#include "gui/platform/row_list_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/tool_window.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/garantie_window.h"
#include "gui/processing/qcheck_window.h"

namespace velmora::gui {

TFfrTippreihen::TFfrTippreihen(Context& context, TippreihenHost& host, Guarantee guarantee,
                               const QString& name, QWidget* parent)
    : QWidget(parent), ctx_(context), host_(host), guarantee_(guarantee) {
    setObjectName(name);
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(4, 4, 4, 4);

    auto* left = new QVBoxLayout();
    body->addLayout(left, 1);
    auto* fileLine = new QHBoxLayout();
    fileLine->addWidget(new QLabel(QStringLiteral("Datei:"), this));
    lDatei_ = new QLabel(this);
    lDatei_->setObjectName(QStringLiteral("LDatei"));
    fileLine->addWidget(lDatei_, 1);
    left->addLayout(fileLine);
    auto* countLine = new QHBoxLayout();
    countLine->addWidget(new QLabel(QStringLiteral("Reihenanzahl:"), this));
    lReihen_ = new QLabel(QStringLiteral("0"), this);
    lReihen_->setObjectName(QStringLiteral("LReihen"));
    countLine->addWidget(lReihen_, 1);
    left->addLayout(countLine);
    g1_ = new RowListGrid(this);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setMinimumWidth(52 + 13 * 20 + 20);
    left->addWidget(g1_, 1);

    // The column and its layout must exist before the first addButton call, which parents the
    // button to the column and appends it to that layout.
    buttonColumn_ = new QWidget(this);
    auto* right = new QVBoxLayout(buttonColumn_);
    right->setContentsMargins(0, 0, 0, 0);
    body->addWidget(buttonColumn_);
    addButton(QStringLiteral("BSave"), QStringLiteral("Als Spielschein speichern..."),
              &TFfrTippreihen::BSaveClick);
    addButton(QStringLiteral("BExcel"), QStringLiteral("Excel- Export"), &TFfrTippreihen::BExcelClick);
    QGroupBox* rg = makeSeparatorGroup(ctx_, buttonColumn_, QStringLiteral("RGT"),
                                       QStringLiteral("Als Textdatei speichern mit Trenner..."), rgt_);
    right->addWidget(rg);
    auto* textLine = new QHBoxLayout();
    // addButton has already appended the button to the column; adding it to textLine moves it,
    // since a widget sits in one layout at a time.
    textLine->addWidget(addButton(QStringLiteral("BCopy3"), QStringLiteral("Zwischen- ablage"),
                                  &TFfrTippreihen::BCopy3Click));
    textLine->addWidget(addButton(QStringLiteral("BSavetxt"), QStringLiteral("Speichern..."),
                                  &TFfrTippreihen::BSavetxtClick));
    right->addLayout(textLine);
    addButton(QStringLiteral("BAnalyse3"), QStringLiteral("Tippreihen- Analyse..."),
              &TFfrTippreihen::BAnalyse3Click);
    addButton(QStringLiteral("bsSkinSpeedButton6"), QStringLiteral("Zum Quoten- faktor-Check..."),
              &TFfrTippreihen::toQuoteCheckClick);
    addButton(QStringLiteral("bsSkinSpeedButton1"), QStringLiteral("Zur Tipp- anpassung..."),
              &TFfrTippreihen::toAdjustmentClick);
    addButton(QStringLiteral("BFiltern"), QStringLiteral("Mit den Reihen zum Filtern..."),
              &TFfrTippreihen::BFilternClick);
    QPushButton* garantie =
        addButton(QStringLiteral("BGarantie"), QStringLiteral("Garantietabelle erstellen..."),
                  &TFfrTippreihen::BGarantieClick);
    // Without the guarantee the button is hidden, not left out, so the lookup by name in
    // refreshButtons still finds it.
    garantie->setVisible(guarantee_ == Guarantee::Shown);
    right->addStretch(1);

    // Runs after the last button is created because it is given the whole panel; captions such as
    // "Excel- Export" still carry their break here.
    joinBrokenCaptions(this);
    refreshButtons();
}

// The member pointer is captured by value, and the panel is the connection's context, so the
// connection ends with the panel. The button is returned so that the caller can place or hide it.
QPushButton* TFfrTippreihen::addButton(const QString& name, const QString& caption,
                                       void (TFfrTippreihen::*action)()) {
    auto* b = new QPushButton(caption, buttonColumn_);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    if (auto* column = qobject_cast<QVBoxLayout*>(buttonColumn_->layout())) column->addWidget(b);
    return b;
}

// Finds buttons by object name, so these names must match those given to addButton; a name without
// a match is silently passed over. The save, export and copy buttons depend on no other window and
// are left alone.
void TFfrTippreihen::refreshButtons() {
    const auto enable = [this](const char* name, bool on) {
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name))) b->setEnabled(on);
    };
    enable("BAnalyse3", ctx_.windows.available<TFAnalyse>());
    enable("bsSkinSpeedButton6", ctx_.windows.available<TFQCheck>());
    enable("bsSkinSpeedButton1", ctx_.windows.available<TFOptimier>());
    enable("BFiltern", ctx_.windows.available<TFFilter1>());
    enable("BGarantie", guarantee_ == Guarantee::Shown && ctx_.windows.available(TFGarantie::kName));
}

// The registry may have changed since the constructor ran, so availability is looked up again
// before the panel appears.
void TFfrTippreihen::showEvent(QShowEvent* event) {
    refreshButtons();
    QWidget::showEvent(event);
}

// The rows are moved into the grid, so the count has to be taken from the grid and not from the
// emptied parameter. The system id is kept for the guarantee table.
void TFfrTippreihen::setRows(TPufM rows, int systemId) {
    systemId_ = systemId;
    g1_->setRows(std::move(rows));
    lReihen_->setText(toQString(formatNumber(static_cast<double>(g1_->rows().size()), 0)));
}

const TPufM& TFfrTippreihen::rows() const {
    return g1_->rows();
}

// True means the set is empty and the caller must stop.
bool TFfrTippreihen::refuseEmpty(const char* message) {
    return refuseEmptyRows(ctx_, rows(), message);
}

// Keeps the last path component: "tips/a.txt" is shown as "a.txt".
void TFfrTippreihen::setFileName(const QString& path) {
    fileName_ = QFileInfo(path).fileName();
    lDatei_->setText(fileName_);
}

// ---- Files and clipboard --------------------------------------------------------------------

void TFfrTippreihen::BSaveClick() {
    // Checked before the host asks for a name, so nobody picks a file for nothing.
    if (refuseEmpty(kNothingToSaveMessage)) return;
    const QString file = host_.askTipFileName(*this);
    // The && order matters: an empty name writes nothing, and the label changes only after the
    // save reports success.
    if (!file.isEmpty() && saveRowsAsTipFile(ctx_, rows(), file)) setFileName(file);
}

void TFfrTippreihen::BSavetxtClick() {
    if (refuseEmpty(kNothingToSaveMessage)) return;
    const QString file = host_.askTextFileName(*this);
    // Text files share the label with tip files, so it names whichever was saved last.
    if (!file.isEmpty() && saveRowsAsText(ctx_, rows(), file, chosenSeparator(rgt_))) setFileName(file);
}

void TFfrTippreihen::BExcelClick() {
    if (!refuseEmpty(row_output_message::kNothingToExport)) exportRowsToSpreadsheet(ctx_, rows());
}

void TFfrTippreihen::BCopy3Click() {
    if (!refuseEmpty(row_output_message::kNothingToCopy)) copyRowsToClipboard(rows(), chosenSeparator(rgt_));
}

// ---- Hand-overs -----------------------------------------------------------------------------

void TFfrTippreihen::BAnalyse3Click() {
    if (!refuseEmpty(row_output_message::kNothingToAnalyse))
        handRowsToAnalysis(ctx_, rows(), host_.tabCaption(*this));
}

void TFfrTippreihen::toQuoteCheckClick() {
    if (!refuseEmpty(row_output_message::kNothingToCheck))
        handRowsToQuoteCheck(ctx_, rows(), host_.tabCaption(*this));
}

void TFfrTippreihen::toAdjustmentClick() {
    if (!refuseEmpty(row_output_message::kNothingToAdjust)) handRowsToAdjustment(ctx_, rows());
}

void TFfrTippreihen::BFilternClick() {
    if (!refuseEmpty(row_output_message::kNothingToFilter))
        handRowsToFilters(ctx_, rows(), QString::fromUtf8(row_output_message::kPoolFromBaseTipSystem));
}

void TFfrTippreihen::BGarantieClick() {
    // Repeats the condition from refreshButtons, because the button state is only as fresh as the
    // last show and the method can also be called without the button.
    if (guarantee_ != Guarantee::Shown || !ctx_.windows.available(TFGarantie::kName)) return;
    host_.guaranteeTable(*this, systemId_);
}

}  // namespace velmora::gui
