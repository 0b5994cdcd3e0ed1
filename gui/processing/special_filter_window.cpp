#include "gui/processing/special_filter_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/model/coding.h"
#include "engine/model/numbers.h"
#include "gui/platform/colour.h"
#include "gui/platform/heading.h"
#include "gui/platform/icons.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/basic_filter_window.h"

namespace velmora::gui {

namespace {
constexpr int kFirstFilterCol = 8;
constexpr int kHeaderRows = 2;  // bundle header, class header
constexpr int kCellWidth = 21;

QLineEdit* digitsEdit(QWidget* parent, const QString& name, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

int editValue(const QLineEdit* e) {
    const QString t = e->text().trimmed();
    return t.isEmpty() || !t[0].isDigit() ? -1 : t.toInt();
}

void setEditValue(QLineEdit* e, int v) {
    e->setText(v < 0 ? QString() : QString::number(v));
}

QColor classColour(int cls) {
    return toQColor(gradeColour(cls));
}
}  // namespace

TFfrBund::TFfrBund(int number, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frBundFil") + QString::number(number));
    setFixedSize(170, 132);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    g->setSpacing(2);
    auto* nr = new QLabel(QString::number(number), this);
    nr->setObjectName(QStringLiteral("LNr"));
    makeBold(nr);
    rang = new QRadioButton(QStringLiteral("Rang"), this);
    spiel = new QRadioButton(QStringLiteral("Spiel"), this);
    auto* group = new QButtonGroup(this);
    group->addButton(rang, 0);
    group->addButton(spiel, 1);
    rang->setChecked(true);
    g->addWidget(nr, 0, 0);
    g->addWidget(rang, 0, 1, 1, 2);
    g->addWidget(spiel, 0, 3, 1, 2);
    eSpanne1 = digitsEdit(this, QStringLiteral("eSpanne1"), 26);
    eSpanne2 = digitsEdit(this, QStringLiteral("eSpanne2"), 26);
    g->addWidget(new QLabel(QStringLiteral("von"), this), 1, 0);
    g->addWidget(eSpanne1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("bis"), this), 1, 2);
    g->addWidget(eSpanne2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("ABC-Limite, jeweils Min - Max"), this), 2, 0, 1, 5);
    const char* names[] = {"eLimit11", "eLimit12", "eLimit21", "eLimit22", "eLimit31", "eLimit32"};
    for (int i = 0; i < 6; ++i) {
        eLimit[static_cast<std::size_t>(i)] = digitsEdit(this, QString::fromLatin1(names[i]), 22);
        g->addWidget(eLimit[static_cast<std::size_t>(i)], 3 + i % 2, i / 2 + 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Anwenden auf..."), this), 5, 0, 1, 3);
    const char* classes[] = {"A", "B", "C"};
    for (int c = 0; c < 3; ++c) {
        cbWatt[static_cast<std::size_t>(c)] = new QCheckBox(QString::fromLatin1(classes[c]), this);
        cbWatt[static_cast<std::size_t>(c)]->setObjectName(QStringLiteral("cbWatt%1").arg(c + 1));
        g->addWidget(cbWatt[static_cast<std::size_t>(c)], 6, c + 1);
    }
    BClear = new QPushButton(QStringLiteral("leeren"), this);
    BClear->setObjectName(QStringLiteral("BClear"));
    connect(BClear, &QPushButton::clicked, this, &TFfrBund::clearFrame);
    g->addWidget(BClear, 6, 4);
    if (number < 9) {
        BCopy = new QPushButton(QStringLiteral(">"), this);
        BCopy->setObjectName(QStringLiteral("BCopy"));
        BCopy->setToolTip(QStringLiteral("In den nächsten Quicky kopieren"));
        g->addWidget(BCopy, 0, 5);
    }
}

Quickie TFfrBund::quickie() const {
    Quickie q;
    q.mode = spiel->isChecked() ? 1 : 0;
    q.from = editValue(eSpanne1);
    q.to = editValue(eSpanne2);
    for (std::size_t i = 0; i < 6; ++i) q.limits[i] = editValue(eLimit[i]);
    for (std::size_t c = 0; c < 3; ++c) q.applyTo[c] = cbWatt[c]->isChecked();
    return q;
}

void TFfrBund::setQuickie(const Quickie& q) {
    (q.mode == 1 ? spiel : rang)->setChecked(true);
    setEditValue(eSpanne1, q.from);
    setEditValue(eSpanne2, q.to);
    for (std::size_t i = 0; i < 6; ++i) setEditValue(eLimit[i], q.limits[i]);
    for (std::size_t c = 0; c < 3; ++c) cbWatt[c]->setChecked(q.applyTo[c]);
}

void TFfrBund::clearFrame() {
    eSpanne1->clear();
    eSpanne2->clear();
    for (QLineEdit* e : eLimit) e->clear();
    for (QCheckBox* c : cbWatt) c->setChecked(false);
}

TFFilter2::TFFilter2(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFDruck"), QStringLiteral("BFSpTagVerw"),
                     QStringLiteral("BFUpdate"), QStringLiteral("BFZeigen"), QStringLiteral("BFQcheck"),
                     QStringLiteral("BFFlexi")});
    auto* title = makeHeading(QStringLiteral("Spezial-ABC-Filter"), this);
    contentLayout()->addWidget(title);
    auto* help = new QLabel(
        QStringLiteral(
            "Wählen Sie durch Anklicken der Zellen in den Spalten der Bünde 1 bis 9 für eine Gruppe von "
            "Spielen "
            "A-, B- oder C-Einschätzungen, deren Häufigkeit nach oben begrenzt oder nach unten garantiert "
            "werden soll. Die Limite tragen Sie jeweils als maximales und minimales Auftreten in die "
            "Kästchen "
            "unterhalb der Spalte ein."),
        this);
    help->setWordWrap(true);
    contentLayout()->addWidget(help);

    grid_ = new StringGrid(this, 35, kHeaderRows + 13, 8, kHeaderRows);
    grid_->setObjectName(QStringLiteral("GFilter"));
    // The filter columns are as narrow as the controls under them: no minimum width of the style.
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->setColumnWidth(0, 24);
    for (int c = 1; c <= 3; ++c) grid_->setColumnWidth(c, 24);
    for (int c = 4; c <= 7; ++c) grid_->setColumnWidth(c, 18);
    for (int c = kFirstFilterCol; c < 35; ++c) grid_->setColumnWidth(c, kCellWidth);
    grid_->setCell(0, 1, QStringLiteral("Nr."));
    grid_->setCell(1, 0, QStringLiteral("Rang"));
    const char* legend[] = {"A", "B", "C", "D"};
    for (int c = 0; c < 3; ++c) grid_->setCell(1 + c, 1, QString::fromLatin1(legend[c]));
    for (int c = 0; c < 4; ++c) grid_->setCell(4 + c, 1, QString::fromLatin1(legend[c]));
    for (int b = 1; b <= 9; ++b) {
        grid_->setCell(kFirstFilterCol + 3 * (b - 1), 0, QStringLiteral("Bund ") + QString::number(b));
        grid_->setSpan(0, kFirstFilterCol + 3 * (b - 1), 1, 3);
        for (int c = 0; c < 3; ++c)
            grid_->setCell(kFirstFilterCol + 3 * (b - 1) + c, 1, QString::fromLatin1(legend[c]));
    }
    for (int g = 1; g <= kGames; ++g) {
        grid_->setCell(0, kHeaderRows + g - 1, QString::number(g));
        for (int c = 1; c < 35; ++c) grid_->setCell(c, kHeaderRows + g - 1, QString());
    }
    grid_->setCellStyle([this](int col, int row) {
        CellStyle st;
        st.align = CellAlign::Centre;
        if (row < kHeaderRows || col == 0) return st;
        const int game = row - kHeaderRows + 1;
        if (col >= 1 && col <= 3) {
            const int rank = grid_->cell(col, row).toInt();
            if (rank >= 1) {
                const int cls = rank <= 13 ? 1 : rank <= 26 ? 2 : 3;
                st.background = classColour(cls);
                st.text = cls == 1 ? QColor(Qt::white) : QColor(Qt::black);
                st.bold = cls == 1;
            }
            return st;
        }
        if (col >= kFirstFilterCol) {
            const int filter = col - kFirstFilterCol + 1;
            const int cls = classOfFilter(filter);
            st.background = classColour(cls);
            st.text = cls == 1 ? QColor(Qt::white) : QColor(Qt::black);
            st.bold = true;
            const int element = elementOfClass(grades_, game, cls);
            if (!grid_->cell(col, row).isEmpty() && element != 0 && excluded_.contains(element)) {
                st.background = QColor(0x00, 0x40, 0x82);  // 8536320 as 0x00BBGGRR
                st.text = QColor(Qt::white);
            }
        }
        return st;
    });
    grid_->setSpan(0, 1, 1, 3);
    const int firstFilterX = 24 + 3 * 24 + 4 * 18;  // left edge of filter 1 inside the grid's frame
    grid_->setFixedHeight((kHeaderRows + 13) * 19 + 2 * grid_->frameWidth());
    grid_->setFixedWidth(firstFilterX + 27 * kCellWidth + 2 * grid_->frameWidth());
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setMouseTracking(true);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row >= kHeaderRows && col >= kFirstFilterCol)
            toggleCell(row - kHeaderRows + 1, col - kFirstFilterCol + 1);
    });
    connect(grid_, &QTableWidget::cellEntered, this, [this](int row, int col) {
        showGameInfo(col == 0 && row >= kHeaderRows ? row - kHeaderRows + 1 : 0);
    });
    // The grid and the controls of each filter under its column.
    auto* table = new QWidget(this);
    table->setObjectName(QStringLiteral("PTabelle"));
    auto* tv = new QVBoxLayout(table);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(0);
    grid_->setParent(table);
    tv->addWidget(grid_);
    gameInfo_ = new QLabel(grid_->viewport());
    gameInfo_->setObjectName(QStringLiteral("PSpielInfo"));
    gameInfo_->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid #808080;"));
    gameInfo_->hide();

    // per filter: box, minimum, maximum, trash
    const int offset = grid_->frameWidth() + firstFilterX;
    const auto clearAll = [this](QWidget* parent, const char* name, const QString& hint,
                                 std::array<QLineEdit*, 27>& edits) {
        auto* b = new QPushButton(QStringLiteral("Alle"), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
        connect(b, &QPushButton::clicked, this, [&edits] {
            for (QLineEdit* e : edits) e->clear();
        });
        return b;
    };
    const QString minHint = QStringLiteral("Alle minimalen Felder leeren");
    const QString maxHint = QStringLiteral("Alle maximalen Felder leeren");
    // A row's caption (and its "Alle" button) fills the width left of the filter columns.
    const auto row = [&](const char* name, const QString& caption, const char* allName,
                         std::array<QLineEdit*, 27>* edits, const QString& hint) {
        auto* w = new QWidget(table);
        w->setObjectName(QString::fromLatin1(name));
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        auto* head = new QWidget(w);
        head->setFixedWidth(offset);
        auto* hh = new QHBoxLayout(head);
        hh->setContentsMargins(0, 0, 4, 0);
        hh->setSpacing(2);
        hh->addWidget(new QLabel(caption, head), 1);
        if (edits) hh->addWidget(clearAll(head, allName, hint, *edits));
        h->addWidget(head);
        tv->addWidget(w);
        return h;
    };
    QHBoxLayout* checks = row("PChecks", QString(), nullptr, nullptr, {});
    QHBoxLayout* mins =
        row("PMin", QStringLiteral("Minimales Auftreten:"), "bsSkinSpeedButton4", &mins_, minHint);
    QHBoxLayout* maxs =
        row("PMax", QStringLiteral("Maximales Auftreten:"), "bsSkinSpeedButton3", &maxs_, maxHint);
    QHBoxLayout* trash = row("PTrash", QString(), nullptr, nullptr, {});
    for (int i = 1; i <= 27; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        checks_[k] = new QCheckBox(this);
        checks_[k]->setObjectName(QStringLiteral("cbFilter%1").arg(i));
        checks_[k]->setProperty("Tag", i);
        checks_[k]->setFixedWidth(kCellWidth);
        connect(checks_[k], &QCheckBox::toggled, this, [this, i](bool on) {
            // The count the filter removed last time no longer belongs to it.
            if (!on) return;
            if (auto* basic = ctx_.windows.find<TFFilter1>()) basic->clearSpecialResult(i);
        });
        checks->addWidget(checks_[k]);
        for (auto [edits, layout, prefix] :
             {std::tuple{&mins_, mins, "eMin"}, std::tuple{&maxs_, maxs, "eMax"}}) {
            QLineEdit* e = digitsEdit(this, QString::fromLatin1(prefix) + QString::number(i), kCellWidth);
            e->setAlignment(Qt::AlignCenter);
            makeBold(e);
            e->setStyleSheet(QStringLiteral("QLineEdit { background: #F9F8F2; padding: 0px; }"));  // 15923705
            (*edits)[k] = e;
            layout->addWidget(e);
        }
        auto* t = new QToolButton(this);
        t->setObjectName(QStringLiteral("BTrash%1").arg(i));
        t->setIcon(tileIcon(QStringLiteral("x"), QColor(0x90, 0x90, 0x90), 16));
        t->setFixedWidth(kCellWidth);
        t->setAutoRaise(true);
        connect(t, &QToolButton::clicked, this, [this, i] { clearColumn(i); });
        trash->addWidget(t);
    }
    for (QHBoxLayout* l : {checks, mins, maxs, trash}) l->addStretch(1);
    // The grid has fixed columns: the window never gets narrower than the whole table.
    table->setMinimumWidth(grid_->width());
    table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    contentLayout()->addWidget(table);

    auto* tools = new QHBoxLayout();
    auto* all = new QCheckBox(QStringLiteral("Alle checken/nicht checken"), this);
    all->setObjectName(QStringLiteral("cbAlle"));
    connect(all, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* c : checks_) c->setChecked(on);
    });
    QPushButton* maxAll = clearAll(this, "BSpeedMuster", maxHint, maxs_);
    auto* noX = new QPushButton(QStringLiteral("Alle 'X' löschen"), this);
    noX->setObjectName(QStringLiteral("bsSkinSpeedButton1"));
    connect(noX, &QPushButton::clicked, this, [this] {
        for (int g = 1; g <= kGames; ++g)
            for (int c = kFirstFilterCol; c < 35; ++c) grid_->setCell(c, kHeaderRows + g - 1, QString());
    });
    cbInfos_ = new QCheckBox(QStringLiteral("Spielinfos"), this);
    cbInfos_->setObjectName(QStringLiteral("cbInfos"));
    cbInfos_->setToolTip(
        QStringLiteral("Spielinfos bei Mauszeiger über Spiel-Nummer wenn Spieltag eingelesen."));
    cbInfos_->setChecked(true);
    connect(cbInfos_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) gameInfo_->hide();
    });
    auto* klapp = new QPushButton(QStringLiteral("Quickies definieren"), this);
    klapp->setObjectName(QStringLiteral("BKlapp"));
    tools->addWidget(all);
    tools->addWidget(new QLabel(QStringLiteral("Max:"), this));
    tools->addWidget(maxAll);
    tools->addWidget(noX);
    tools->addWidget(cbInfos_);
    tools->addStretch(1);
    tools->addWidget(klapp);
    contentLayout()->addLayout(tools);

    auto* quick = new QHBoxLayout();
    quick->addWidget(new QLabel(QStringLiteral("Filter-Quickies:"), this));
    for (int n = 1; n <= 9; ++n) {
        auto* b = new QPushButton(QString::number(n), this);
        b->setObjectName(QStringLiteral("BFQ") + QString::number(n));
        b->setFixedWidth(28);
        connect(b, &QPushButton::clicked, this, [this, n] { applyQuickie(n); });
        quickButtons_[static_cast<std::size_t>(n - 1)] = b;
        quick->addWidget(b);
    }
    quick->addStretch(1);
    contentLayout()->addLayout(quick);
    auto* note = new QLabel(
        QStringLiteral(
            "Die Spezial-ABC-Filter werden gemeinsam mit den Grundfiltern eingelesen und gespeichert."),
        this);
    note->setObjectName(QStringLiteral("LHinweis"));
    note->setWordWrap(true);
    contentLayout()->addWidget(note);

    quickiePanel_ = new QGroupBox(QStringLiteral("Quickies"), this);
    quickiePanel_->setObjectName(QStringLiteral("PBuende"));
    auto* qp = new QGridLayout(quickiePanel_);
    for (int n = 1; n <= 9; ++n) {
        auto* f = new TFfrBund(n, quickiePanel_);
        frames_[static_cast<std::size_t>(n - 1)] = f;
        qp->addWidget(f, (n - 1) / 5, (n - 1) % 5);
    }
    for (int n = 1; n < 9; ++n)
        connect(frames_[static_cast<std::size_t>(n - 1)]->BCopy, &QPushButton::clicked, this, [this, n] {
            frames_[static_cast<std::size_t>(n)]->setQuickie(
                frames_[static_cast<std::size_t>(n - 1)]->quickie());
        });
    auto* saveQ = new QPushButton(QStringLiteral("Quickies speichern"), quickiePanel_);
    saveQ->setObjectName(QStringLiteral("bsSkinSpeedButton2"));
    connect(saveQ, &QPushButton::clicked, this, &TFFilter2::saveQuickies);
    auto* zu = new QPushButton(QStringLiteral("zu"), quickiePanel_);
    zu->setObjectName(QStringLiteral("BZu"));
    qp->addWidget(saveQ, 1, 4);
    qp->addWidget(zu, 1, 4, Qt::AlignBottom);
    quickiePanel_->hide();
    contentLayout()->addWidget(quickiePanel_);
    contentLayout()->addStretch(1);
    // The heights of the window's design, or what its fonts need.
    const auto fitHeight = [this](int designed) {
        layout()->activate();
        const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                         : layout()->totalSizeHint().height();
        resize(width(), std::max(designed, needed));
    };
    connect(klapp, &QPushButton::clicked, this, [this, fitHeight] {
        quickiePanel_->show();
        fitHeight(800);
    });
    connect(zu, &QPushButton::clicked, this, [this, fitHeight] {
        quickiePanel_->hide();
        fitHeight(562);
    });
    setClientSize(std::max(762, grid_->width() + 20), 562);
    fitHeight(562);

    connect(&ctx_.notifier, &Notifier::matchdayLoaded, this,
            [this] { fillGameInfo(ctx_.state.aktSpieltag); });
    connect(&ctx_.notifier, &Notifier::excludedOutcomesChanged, this, &TFFilter2::setExcluded);
}

QString TFFilter2::quickieFile() const {
    return QString::fromStdString((ctx_.state.paths.filter / "quicky.qfil").string());
}

void TFFilter2::readSettings() {
    cbInfos_->setChecked(ctx_.settings().read(kSpecialFilterGameInfos));
    if (QFileInfo::exists(quickieFile())) {
        Quickies q;
        if (!reportFailure(readQuickieFile(quickieFile().toStdString(), q)))
            for (int n = 1; n <= 9; ++n)
                frames_[static_cast<std::size_t>(n - 1)]->setQuickie(q[static_cast<std::size_t>(n - 1)]);
    }
    refreshQuickButtons();
    fillGameInfo(ctx_.state.aktSpieltag);
}

void TFFilter2::writeSettings() {
    reportFailure(ctx_.settings().write(kSpecialFilterGameInfos, cbInfos_->isChecked()));
}

void TFFilter2::refreshQuickButtons() {
    for (int n = 1; n <= 9; ++n)
        quickButtons_[static_cast<std::size_t>(n - 1)]->setEnabled(
            quickieUsable(frames_[static_cast<std::size_t>(n - 1)]->quickie()));
}

void TFFilter2::saveQuickies() {
    Quickies q;
    for (int n = 1; n <= 9; ++n)
        q[static_cast<std::size_t>(n - 1)] = frames_[static_cast<std::size_t>(n - 1)]->quickie();
    reportFailure(writeQuickieFile(quickieFile().toStdString(), q));
    refreshQuickButtons();
}

std::array<SpecialFilterEntry, 27> TFFilter2::entries() const {
    std::array<SpecialFilterEntry, 27> out{};
    for (int i = 1; i <= 27; ++i) {
        SpecialFilterEntry& e = out[static_cast<std::size_t>(i - 1)];
        for (int g = 1; g <= kGames; ++g)
            e.cells[static_cast<std::size_t>(g - 1)] =
                grid_->cell(kFirstFilterCol + i - 1, kHeaderRows + g - 1).left(1).toStdString();
        e.min = editValue(mins_[static_cast<std::size_t>(i - 1)]);
        e.max = editValue(maxs_[static_cast<std::size_t>(i - 1)]);
        e.checked = checks_[static_cast<std::size_t>(i - 1)]->isChecked();
    }
    return out;
}

void TFFilter2::setEntries(const std::array<SpecialFilterEntry, 27>& entries) {
    for (int i = 1; i <= 27; ++i) {
        const SpecialFilterEntry& e = entries[static_cast<std::size_t>(i - 1)];
        for (int g = 1; g <= kGames; ++g)
            grid_->setCell(kFirstFilterCol + i - 1, kHeaderRows + g - 1,
                           QString::fromStdString(e.cells[static_cast<std::size_t>(g - 1)]));
        setEditValue(mins_[static_cast<std::size_t>(i - 1)], e.min);
        setEditValue(maxs_[static_cast<std::size_t>(i - 1)], e.max);
        checks_[static_cast<std::size_t>(i - 1)]->setChecked(e.checked);
    }
    grid_->viewport()->update();
}

std::array<SpecialFilterDefinition, 27> TFFilter2::FilterEinlesen(const GradeBytes& grades) {
    const SpecialDefinitions d = buildSpecialDefinitions(entries(), grades);
    for (int i = 1; i <= 27; ++i) {
        const SpecialFilterEntry& e = d.entries[static_cast<std::size_t>(i - 1)];
        if (!e.checked && !checks_[static_cast<std::size_t>(i - 1)]->isChecked()) continue;
        setEditValue(mins_[static_cast<std::size_t>(i - 1)], e.min);
        setEditValue(maxs_[static_cast<std::size_t>(i - 1)], e.max);
    }
    for (const int i : d.deactivated) {
        checks_[static_cast<std::size_t>(i - 1)]->setChecked(false);
        ctx_.dialogs.info(QString::fromStdString(deactivatedFilterMessage(i)));
    }
    return d.defs;
}

void TFFilter2::fillGameInfo(const TSpieltag& day) {
    grades_ = day.Grad;
    const bool graded = day.Grad[0] != 0 || day.Grad[1] != 0;
    for (int g = 1; g <= kGames; ++g) {
        const int row = kHeaderRows + g - 1;
        for (int c = 1; c <= 7; ++c) grid_->setCell(c, row, QString());
        if (!graded) continue;
        for (int cls = 1; cls <= 3; ++cls) {
            const int e = elementOfClass(grades_, g, cls);
            if (e != 0 && day.Rang[static_cast<std::size_t>(e - 1)] != 0)
                grid_->setCell(cls, row, QString::number(day.Rang[static_cast<std::size_t>(e - 1)]));
        }
        for (int k = 1; k <= 3; ++k) {
            const int grade = day.Grad[static_cast<std::size_t>(idx3(g, k))];
            if (grade >= 1 && grade <= 4)
                grid_->setCell(3 + grade, row, QString(QChar::fromLatin1(charOfPosition(k))));
        }
    }
    grid_->viewport()->update();
}

void TFFilter2::setExcluded(TErg excluded) {
    excluded_ = excluded;
    grid_->viewport()->update();
}

void TFFilter2::showCheckResult(const std::vector<SpecialCheck>& checks) {
    for (const SpecialCheck& sc : checks) {
        minEdit(sc.filter)->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; }").arg(sc.minHolds ? "#71FF71" : "#FF9595"));
        maxEdit(sc.filter)->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; }").arg(sc.maxHolds ? "#71FF71" : "#FF9595"));
    }
}

void TFFilter2::clearCheckResult() {
    for (int i = 1; i <= 27; ++i) {
        minEdit(i)->setStyleSheet(QStringLiteral("QLineEdit { background: #F9F8F2; }"));
        maxEdit(i)->setStyleSheet(QStringLiteral("QLineEdit { background: #F9F8F2; }"));
    }
}

void TFFilter2::toggleCell(int game, int filter) {
    const int col = kFirstFilterCol + filter - 1, row = kHeaderRows + game - 1;
    grid_->setCell(col, row, grid_->cell(col, row).isEmpty() ? QStringLiteral("X") : QString());
}

void TFFilter2::clearColumn(int filter) {
    for (int g = 1; g <= kGames; ++g)
        grid_->setCell(kFirstFilterCol + filter - 1, kHeaderRows + g - 1, QString());
    mins_[static_cast<std::size_t>(filter - 1)]->clear();
    maxs_[static_cast<std::size_t>(filter - 1)]->clear();
    checks_[static_cast<std::size_t>(filter - 1)]->setChecked(false);
}

void TFFilter2::applyQuickie(int n) {
    const QuickieResult r = velmora::applyQuickie(frames_[static_cast<std::size_t>(n - 1)]->quickie(),
                                                  entries(), ctx_.state.aktSpieltag.RangSpiel);
    if (reportFailure(r.error)) return;
    setEntries(r.entries);
    for (const std::string& info : r.infos) ctx_.dialogs.info(QString::fromStdString(info));
}

void TFFilter2::showGameInfo(int game) {
    const TSpieltag& day = ctx_.state.aktSpieltag;
    if (game < 1 || !cbInfos_->isChecked() || day.Datum == 0) {
        gameInfo_->hide();
        return;
    }
    const QString text = QString::fromStdString(day.Team[idx2(game, 1)]) + QStringLiteral(" - ") +
                         QString::fromStdString(day.Team[idx2(game, 2)]);
    gameInfo_->setText(text);
    // Six pixels a character and 20 as designed, or what the font needs for the whole pairing.
    const int designed = 6 * static_cast<int>(text.size()) + 20;
    gameInfo_->setFixedSize(std::max(designed, gameInfo_->sizeHint().width() + 4), 19);
    gameInfo_->move(26, grid_->rowViewportPosition(kHeaderRows + game - 1));
    gameInfo_->show();
    gameInfo_->raise();
}

}  // namespace velmora::gui
