/*
 * Writes estimate tables straight into the project database and drives the table editor over them,
 * so editor tests need no quota lookup. A test calls addTable, then open, then edits with pick and
 * enterLine, and reads the result back through codes, column and save. The table number passed to
 * addTable and open ties the head row, its lines and the loaded table together.
 */
#pragma once

#include "entryfixture.h"

#include "estimate/tableeditor.h"
#include "project/unitpricefile.h"

#include <optional>
#include <vector>

// A project with the demo libraries in its working folder (the entry
// fixture), its region's unit-price file, and helpers that write an estimate
// table as a fixture and open it in the editor engine.
class EditorFixture : public EntryFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it fills the program and working folders that the
        // unit-price file is created from.
        EntryFixture::SetUp();
        ASSERT_TRUE(unitpricefile::create(state.programDir, state.workDir, 0,
                                          unitpricefile::IdentityRow::RegionOnly)
                        .ok());
    }

    struct Header {
        QString letter{};      // delx
        double tzxs = 1;
        int wh = 0;            // offshore table
        int unitQuantity = 10; // degclsl
        double quantity = 100; // degcl
        const char* name = "测试表";
        const char* unit = "m3";
    };
    // Hides the Line of the entry fixture, which the inherited prepare() still takes. Kind is
    // stored as delx and note as ljmc; a null note becomes SQL NULL, not an empty text.
    struct Line {
        const char* code;
        double de;
        Prices prices{};
        int kind = 0;
        int kh = 0;
        int wh = 0;
        const char* note = nullptr;
    };

    // The quota number is fixed at 1001. A failed insert ends only this helper, not the test that
    // called it.
    void addTable(int number, const Header& h, std::initializer_list<Line> lines)
    {
        ASSERT_TRUE(db::run(project,
                            "insert into dejg (debh, demc, dedw, gjbxh, degcl, degclsl, delx, tzxs, wh) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {1001, QString::fromUtf8(h.name), QString::fromUtf8(h.unit), number, h.quantity,
                             h.unitQuantity, h.letter, h.tzxs, h.wh})
                        .ok());
        // Counts up before use, so three lines are stored with ljsx 1, 2 and 3, in the order
        // given.
        int ljsx = 0;
        for (const Line& l : lines) {
            // The values follow the column list, not the order of the struct: kh comes before
            // kind.
            ASSERT_TRUE(db::run(project,
                                "insert into data (gjbxh, ljbh, ljmc, ljsx, de, kh, delx, wh, jj, scj, bxj) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {number, QString::fromUtf8(l.code),
                                 l.note ? QVariant(QString::fromUtf8(l.note)) : QVariant(), ++ljsx, l.de, l.kh,
                                 l.kind, l.wh, l.prices[0], l.prices[1], l.prices[2]})
                            .ok());
        }
    }

    void open(int number, editor::TableOrigin origin = editor::TableOrigin::Existing, int tempItemMode = 0)
    {
        Status loaded = editor.load(project, number, origin, tempItemMode);
        ASSERT_TRUE(loaded.ok()) << loaded.text().toStdString();
    }

    // Chooses `op` and double-clicks line n (after the click that comes first).
    void pick(editor::EditOp op, int n)
    {
        editor.chooseOperation(op);
        editor.clickLine(n);
        editor.doubleClickLine(n);
    }

    // Types a code and a consumption for the line the operation has opened.
    void enterLine(const QString& code, const QString& consumption)
    {
        editor.setCodeText(code);
        editor.enterCode();
        editor.setConsumptionText(consumption);
        editor.enterConsumption();
    }

    // The codes as the engine holds them, counted from 0, while the editor counts its lines from
    // 1: line n is codes()[n - 1].
    std::vector<QString> codes() const
    {
        std::vector<QString> result;
        for (const editor::EditorLine& l : editor.lines())
            result.push_back(l.code);
        return result;
    }

    std::vector<QString> column(int c) const
    {
        std::vector<QString> result;
        for (int n = 1; n <= editor.lineCount(); ++n)
            result.push_back(editor.cellText(n, c));
        return result;
    }

    editor::SaveOutcome::Kind save(bool savePrices = false) { return editor.save(savePrices).kind; }

    // Built after the base members it is given and before SetUp runs, so it must not need the
    // folders or the project until open().
    editor::TableEditor editor{state, state.project, state, pricing, prompter};
};
