/*
 * Builds the page's controls and turns them into a request for rows. A click on the button gathers
 * the three numbers and two boxes, takes the wanted row count and the privileged pairs from the
 * workbench, runs buildAbcTip on the current matchday and passes the rows back to the workbench to
 * show. The sum label follows the spin boxes but blocks nothing; a wrong sum is reported only
 * after the click. Only the two check boxes are kept in the settings.
 */
#include "gui/construction/abc_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <random>

#include "engine/construction/abc_tip.h"
#include "engine/format/setting_keys.h"
#include "gui/construction/workbench_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/text.h"

namespace velmora::gui {

TFfrABC::TFfrABC(Context& context, TFOptimier& bench, QWidget* parent)
    : QWidget(parent), ctx_(context), bench_(bench) {
    setObjectName(QStringLiteral("frABC"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* note =
        new QLabel(QStringLiteral("Die links gekreuzte Tipp-Struk- tur ist hier ohne Relevanz"), this);
    note->setStyleSheet(QStringLiteral("color: #B00000;"));
    v->addWidget(note);
    auto* what = new QLabel(
        QStringLiteral("Anzahl der Tipps nach Maßgabe der Tendenz- Wahrscheinlichkeit (ABC) pro Tippreihe"),
        this);
    what->setWordWrap(true);
    v->addWidget(what);
    auto* grid = new QGridLayout();
    // Per row: object name of the spin box, object name of its label, the letter, lowest and
    // highest value, and the starting value. The starting values 8, 3 and 2 add up to the 13
    // games.
    const std::array<std::tuple<const char*, const char*, const char*, int, int, int>, 3> rows{
        {{"UpDown1", "PABCD1", "A", kAbcMinA, kAbcMaxA, 8},
         {"UpDown2", "PABCD2", "B", 0, kAbcMaxBC, 3},
         {"UpDown3", "PABCD3", "C", 0, kAbcMaxBC, 2}}};
    // Addresses of the member pointers, so that the loop can store each new spin box in its
    // member.
    std::array<QSpinBox**, 3> spins{&upDown1_, &upDown2_, &upDown3_};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [spinName, panelName, letter, low, high, fallback] = rows[i];
        auto* l = new QLabel(QString::fromLatin1(letter), this);
        l->setObjectName(QString::fromLatin1(panelName));
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid->addWidget(l, static_cast<int>(i), 0);
        auto* spin = new QSpinBox(this);
        spin->setObjectName(QString::fromLatin1(spinName));
        // The range goes first, because setValue clamps to the range in force.
        spin->setRange(low, high);
        spin->setValue(fallback);
        spin->setFixedWidth(56);
        // Connected only after setValue: showSum reads all three spin boxes and the sum label, and
        // some of these are still null while the loop runs.
        connect(spin, &QSpinBox::valueChanged, this, [this](int) { showSum(); });
        grid->addWidget(spin, static_cast<int>(i), 1);
        *spins[i] = spin;
    }
    grid->addWidget(new QLabel(QStringLiteral("D wird hier zu C gezählt!"), this), 2, 2);
    sum_ = new QLabel(this);
    sum_->setObjectName(QStringLiteral("LSumme"));
    grid->addWidget(sum_, 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    v->addLayout(grid);
    cbAlle_ = new QCheckBox(QStringLiteral("Alle Tippzeichen vertreten"), this);
    cbAlle_->setObjectName(QStringLiteral("cbAlle"));
    cbAlle_->setChecked(true);
    v->addWidget(cbAlle_);
    cbAlsBank_ = new QCheckBox(QStringLiteral("Die privilegierten Spiel- ausgänge als Bänke"), this);
    cbAlsBank_->setObjectName(QStringLiteral("cbAlsBank"));
    v->addWidget(cbAlsBank_);
    auto* build = new QPushButton(QStringLiteral("Tippreihen bilden"), this);
    build->setObjectName(QStringLiteral("BABCbilden"));
    connect(build, &QPushButton::clicked, this, [this] { BABCbildenClick(); });
    v->addWidget(build);
    // Nothing has triggered the label so far, so it gets its first text here, once every control
    // exists.
    showSum();
}

void TFfrABC::showSum() {
    const int sum = upDown1_->value() + upDown2_->value() + upDown3_->value();
    sum_->setText(QStringLiteral("Summe: %1").arg(sum));
    // An empty style sheet takes the red warning away again when the sum is back at 13.
    sum_->setStyleSheet(sum == 13 ? QString() : QStringLiteral("color: #C00000; font-weight: bold;"));
}

void TFfrABC::BABCbildenClick() {
    AbcSettings s;
    s.mix = {upDown1_->value(), upDown2_->value(), upDown3_->value()};
    s.wanted = bench_.wantedRows();
    s.allOutcomes = cbAlle_->isChecked();
    // Left at its default when the box is not ticked, so the build gets no pairs from the
    // workbench.
    if (cbAlsBank_->isChecked()) s.bank = bench_.privilegedPairs();
    // Seeded afresh at each click, so the same settings can give different rows.
    std::mt19937_64 rng{std::random_device{}()};
    // Only the build runs inside whileBusy; the dialogs below open after it has returned.
    const AbcResult r = whileBusy([&] { return buildAbcTip(ctx_.state.aktSpieltag.Folge, s, rng); });
    if (r.failed) {
        // The message text itself tells the cases apart: a wrong sum is shown as an error, any
        // other failure as information.
        if (r.message == abc_message::wrongSum())
            ctx_.dialogs.error(toQString(r.message));
        else
            ctx_.dialogs.info(toQString(r.message));
        // A failed build ends here, so showAbcRows is not called and gets no rows to display.
        return;
    }
    bench_.showAbcRows(r.rows);
    // A successful build can carry a message too; it appears after the rows have been handed over.
    if (!r.message.empty()) ctx_.dialogs.info(toQString(r.message));
}

void TFfrABC::readSettings() {
    const Settings st = ctx_.settings();
    cbAlle_->setChecked(st.read(kBenchAllOutcomes));
    cbAlsBank_->setChecked(st.read(kBenchAsBanker));
}

IoResult TFfrABC::writeSettings() const {
    const Settings st = ctx_.settings();
    // The first write that fails ends the saving and its result is returned; the second key is
    // then not written.
    if (IoResult r = st.write(kBenchAllOutcomes, cbAlle_->isChecked()); !r) return r;
    return st.write(kBenchAsBanker, cbAlsBank_->isChecked());
}

}  // namespace velmora::gui
