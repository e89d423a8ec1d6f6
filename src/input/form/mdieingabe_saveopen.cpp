// Saving the form's set to the project database and opening a set into the form.
#include "input/form/mdieingabe.h"

#include "input/gridbinding.h"
#include "platform/vb/boxtexts.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/loadscales.h"
#include "store/storedinput.h"
#include "store/qt/qtcontrols.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <utility>
#include <vector>

namespace input::form {

namespace {

const QString kFehler = vb::kLaufzeitFehler + QStringLiteral(": ");

store::Selection byStrip(int K)
{
    return store::Selection(QStringLiteral("K"), vb::Variant(int16_t(K)));
}

// The load table's columns and the grid columns that show them.
std::vector<std::pair<QString, QString>> loadColumns(bool beam)
{
    auto c = [](const char* name, const char* grid) {
        return std::pair{QString::fromLatin1(name), QString::fromLatin1(grid)};
    };
    if (beam)
        return {c("I1", "0"), c("X", "1"), c("P", "2"), c("MX", "3")};
    return {c("I1", "0"), c("X", "1"), c("Y", "2"), c("P", "3"), c("MX", "4"), c("MY", "5")};
}

} // namespace

std::vector<mdiEINGABE::StripField> mdiEINGABE::stripFields(bool beam) const
{
    // A beam holds strip 0 and two KM/P pairs, a plate strips 0 and 1 and four pairs.
    const int n = beam ? 0 : 1;
    const int m = beam ? 1 : 3;
    std::vector<StripField> fields;
    for (int K = 0; K <= n; ++K) {
        fields.push_back({e2_1_.get(), "EI", txtEI[size_t(K)], K});
        fields.push_back({e2_1_.get(), "IT", txtIT[size_t(K)], K});
    }
    for (int K = 0; K <= m; ++K) {
        fields.push_back({e2_2_.get(), "KM", txtKM[size_t(K)], K});
        fields.push_back({e2_2_.get(), "P", txtP[size_t(K)], K});
    }
    for (int K = 0; K <= n; ++K) {
        fields.push_back({e2_3_.get(), "Q0", txtQ0[size_t(K)], K});
        fields.push_back({e2_3_.get(), "M0", txtM0[size_t(K)], K});
        fields.push_back({e2_3_.get(), "QN", txtQN[size_t(K)], K});
        fields.push_back({e2_3_.get(), "MN", txtMN[size_t(K)], K});
    }
    return fields;
}

bool mdiEINGABE::OK(int32_t AKTID)
{
    if (unloaded_)
        return false;
    vb::ErrorScope sc(kFehler, QStringLiteral("OK"));
    bool ok = true;

    for (int tab = 0; tab < SSTab->count(); ++tab)
        sc.run([&] { STANDARDWERTE(tab); });
    if (sc.left())
        return false;

    const bool beam = cboBVERF->currentIndex() == 0;

    // Each write under test(): a write that refuses or a box left with Cancel ends the save.
    sc.run([&] { e1_->setESPIDW(AKTID); });
    if (!sc.test([&] { store::qt::QtTextBox t(txtKEN); return e1_->DFTT(QStringLiteral("KEN"), t); }))
        return false;
    // The comment's failure does not stop the save, but the set is then not whole.
    sc.run([&] {
        store::qt::QtTextBox t(txtKOM);
        if (!e1_->DFTT(QStringLiteral("KOM"), t))
            ok = false;
    });
    if (!sc.test([&] { return e1_->DVTB(QStringLiteral("AKT"), true); }))
        return false;

    sc.run([&] { e2_->setESPIDW(AKTID); });
    if (!sc.test([&] { store::qt::QtComboBox c(cboBVERF); return e2_->DFTML(QStringLiteral("BVERF"), c); })
        || !sc.test([&] { store::qt::QtTextBox t(txtL); return e2_->DFTT(QStringLiteral("L"), t); })
        || !sc.test([&] { store::qt::QtTextBox t(txtB); return e2_->DFTT(QStringLiteral("B"), t); }))
        return false;

    store::clsDATEN* selected = nullptr;
    for (const StripField& f : stripFields(beam)) {
        if (f.data != selected) {
            selected = f.data;
            sc.run([&] { selected->setESPIDW(AKTID); });
        }
        if (!sc.test([&] {
                store::qt::QtTextBox t(f.box);
                return f.data->DFTT(QString::fromLatin1(f.column), t, byStrip(f.K));
            }))
            return false;
    }

    sc.run([&] { e3_->setESPIDW(AKTID); });
    input::GridBinding g(msgFLX, 0);
    const store::Selection byI1(QStringLiteral("I1"));
    for (const auto& [col, nr] : loadColumns(beam)) {
        if (!sc.test([&] { return e3_->DFTF(col, g, nr, byI1); }))
            return false;
    }

    sc.run([&] { e4_->setESPIDW(AKTID); });
    for (const char* bo : {"BO0", "BO1", "BO2", "BO3"}) {
        if (!sc.test([&] { return e4_->DVTI(QString::fromLatin1(bo), int16_t(1)); }))
            return false;
    }
    // The loads as saved are drawn at scales taken from them, as on the set's first drawing:
    // scales kept from other loads could draw a changed load far off its picture. A scale set
    // in the view options afterwards stays until the next save.
    if (!sc.test([&] {
            const store::StoredInput saved = store::readStoredInput(vb::object(e4_->connection()), AKTID);
            return store::writeLoadScales(*e4_, store::firstDrawingScales(store::scaledLoads(saved)));
        }))
        return false;
    // A step that raised was answered OK and the save went on, but the set is not whole.
    return ok && !sc.left() && !sc.failed();
}

void mdiEINGABE::OEFFNEN(int32_t AKTID)
{
    if (unloaded_)
        return;
    readSet(AKTID);
    // What could be read is the set as stored: only what the user changes is unsaved.
    baseline_ = contents();
}

void mdiEINGABE::readSet(int32_t AKTID)
{
    vb::ErrorScope sc(kFehler, QStringLiteral("Datei/Öffnen"));

    // Each read under test(): a read that refuses or a box left with Cancel ends opening.
    sc.run([&] { newSet_ = false; });
    sc.run([&] {
        for (store::clsDATEN* d : {e1_.get(), e2_.get(), e2_1_.get(), e2_2_.get(), e2_3_.get(), e3_.get()})
            d->setESPIDW(AKTID);
    });
    if (!sc.test([&] { store::qt::QtTextBox t(txtKEN); return e1_->DTFT(QStringLiteral("KEN"), t); }))
        return;
    sc.run([&] { store::qt::QtTextBox t(txtKOM); e1_->DTFT(QStringLiteral("KOM"), t); });
    if (!sc.test([&] { store::qt::QtComboBox c(cboBVERF); return e2_->DTFML(QStringLiteral("BVERF"), c); })
        || !sc.test([&] { store::qt::QtTextBox t(txtL); return e2_->DTFT(QStringLiteral("L"), t); })
        || !sc.test([&] { store::qt::QtTextBox t(txtB); return e2_->DTFT(QStringLiteral("B"), t); }))
        return;

    // The method just read decides which fields the set holds.
    const bool beam = cboBVERF->currentIndex() == 0;
    for (const StripField& f : stripFields(beam)) {
        if (!sc.test([&] {
                store::qt::QtTextBox t(f.box);
                return f.data->DTFT(QString::fromLatin1(f.column), t, byStrip(f.K));
            }))
            return;
    }
    input::GridBinding g(msgFLX, 0);
    const store::Selection byI1(QStringLiteral("I1"));
    for (const auto& [col, nr] : loadColumns(beam)) {
        if (!sc.test([&] { return e3_->DTFF(col, g, nr, byI1, 0); }))
            return;
    }
    sc.run({[&] { STANDARDWERTE(0); }, [&] { FORMATIEREN(0); }});
}

QStringList mdiEINGABE::contents() const
{
    const auto blank = [](const QString& t) { return vb::Trim(t).isEmpty(); };
    QStringList c{QString::number(cboBVERF->currentIndex()), txtKEN->text(), txtKOM->text()};
    // The defaults a save puts in first: a field that only shows its default is no change.
    for (int tab = 0; tab < SSTab->count(); ++tab) {
        for (const auto& [t, v] : fieldDefaults(tab))
            c << (blank(t->text()) ? QString::fromLatin1(v) : t->text());
    }
    for (const QLineEdit* t : txtEI)
        c << t->text();

    const grid::GridModel& g = msgFLX->model();
    if (!g.enabled()) {
        c << QStringLiteral("no points");
    } else {
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            QStringList row;
            for (int col = 0; col < g.cols(); ++col) {
                const QString t = g.textMatrix(r, col);
                row << (col >= 1 && col <= kDefaultedGridCols && blank(t) ? QStringLiteral("0") : t);
            }
            c << row.join(QLatin1Char('\t'));
        }
    }
    // A cell being typed into, not yet taken into the grid.
    const auto edited = [&](const QString& typed) {
        if (typed != g.textMatrix(g.row(), g.col()))
            c << QStringLiteral("edit:") + typed;
    };
    if (grid::isShown(txtFLX))
        edited(txtFLX->text());
    if (grid::isShown(cboFLX))
        edited(cboFLX->currentText());
    return c;
}

bool mdiEINGABE::hasUnsavedChanges() const
{
    return !unloaded_ && contents() != baseline_;
}

void mdiEINGABE::bringToFront()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->show();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        show();
        raise();
        activateWindow();
    }
}

} // namespace input::form
