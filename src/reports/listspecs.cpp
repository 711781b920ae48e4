/*
 * Builds the column maps and row layouts that FillListSheet works from; no table is read and no
 * sheet touched here. The public functions keep their spec in a function-local static, built on
 * the first call, and return a reference to it that callers share and may hold until the program
 * ends. Specs that differ in a column or a format come from a common helper in an unnamed
 * namespace, so a change to a helper reaches its sheets and exports together.
 */
#include "reports/listspecs.h"

namespace reports::lists {

namespace {

// The form's rows 4, 5 and 6 (first data row 5): row 4 above the data, and
// the two prepared rows the insertions pushed down to r and r - 1.
const std::vector<ListRow> kRows4To6 = {formRow(4), belowData(0), belowData(-1)};
// The same one row lower (first data row 6).
const std::vector<ListRow> kRows5To7 = {formRow(5), belowData(0), belowData(-1)};

// The amounts multiply the stored clyl: 0.126 at a price of 1000 gives 126, even where two
// decimals show 0.13. An empty quantityFormat keeps the form's own format in column 7.
ListSpec resourceList(const char* table, int quantityDecimals, const char* quantityFormat)
{
    ListSpec s;
    s.table = QString::fromLatin1(table);
    s.columns = {asStored("xh"),
                 joined("clmc", "  ", "clgg"),
                 asStored("cldw"),
                 fixed("jjdj", 2),
                 fixed("jjscj", 2),
                 fixed("jjbxj", 2),
                 fixed("clyl", quantityDecimals, quantityFormat),
                 // The amounts are whole yuan of the stored values, not of
                 // the rounded texts beside them.
                 product("clyl", "jjdj", 0),
                 product("clyl", "jjscj", 0),
                 product("clyl", "jjbxj", 0)};
    s.codeColumn = 4;
    s.firstDataRow = 6;
    // The order matters, as deleting row 5 moves the rest up by one. With two records r is 8 and
    // the form's rows 6 and 7 stand at 8 and 9; they move to 7 and 8, then 8 goes, then 7.
    s.removed = kRows5To7;
    s.autoRowHeight = true;
    return s;
}

ListSpec specialFees(ListColumn unit)
{
    ListSpec s;
    s.table = QStringLiteral("zxfdata");
    // Columns 6 and 7 hold no field, so a fill with this spec needs a SpecialFeeRows as its
    // builder.
    s.columns = {asStored("xh"), asStored("zxfmc"), std::move(unit), asStored("sl"), asStored("dj"), built(), built()};
    s.codeColumn = 5;
    s.firstDataRow = 5;
    s.removed = kRows4To6;
    return s;
}

} // namespace

const ListSpec& unitPrices()
{
    static const ListSpec spec = [] {
        ListSpec s;
        s.table = QStringLiteral("clsyk");
        s.columns = {asStored("xh"),     joined("clmc", " ", "clgg"), asStored("cldw"),
                     fixed("cljj", 2), fixed("clscj", 2),           fixed("clbxj", 2)};
        s.codeColumn = 3;
        s.firstDataRow = 5;
        s.removed = kRows4To6;
        s.autoRowHeight = true;
        return s;
    }();
    return spec;
}

const ListSpec& compositePrices()
{
    static const ListSpec spec = [] {
        ListSpec s;
        s.table = QStringLiteral("fhclb");
        s.columns = {asStored("fhclmc"), fixed("cljj", 2), fixed("clscj", 2), fixed("clbxj", 2)};
        s.codeColumn = 2;
        s.firstDataRow = 5;
        s.removed = kRows4To6;
        return s;
    }();
    return spec;
}

const ListSpec& specialFeeSheet()
{
    static const ListSpec spec = specialFees(prefixed("     ", "zxfdw"));
    return spec;
}

const ListSpec& specialFeeExport()
{
    static const ListSpec spec = specialFees(asStored("zxfdw"));
    return spec;
}

const ListSpec& labourMaterialSheet()
{
    static const ListSpec spec = resourceList("glqd", 3, "");
    return spec;
}

const ListSpec& vesselSheet()
{
    static const ListSpec spec = resourceList("cjqd", 3, "");
    return spec;
}

// The export writes the consumption with two decimals, and shows it so.
const ListSpec& labourMaterialExport()
{
    static const ListSpec spec = resourceList("glqd", 2, "0.00_ ");
    return spec;
}

const ListSpec& vesselExport()
{
    static const ListSpec spec = resourceList("cjqd", 2, "0.00_ ");
    return spec;
}

namespace {

ListSpec supplList(bool mainMaterialMark)
{
    ListSpec s;
    s.table = QStringLiteral("bcljprint");
    s.columns = {asStored("clmc"), asStored("clgg"), asStored("cldw"),
                 fixed("cljj", 2),   fixed("clscj", 2),  fixed("clbxj", 2)};
    // The mark goes last, so columns 1 to 6 are the same in both lists.
    if (mainMaterialMark)
        s.columns.push_back(asStored("zc"));
    // Without a project line codeColumn is not used and keeps its default.
    s.projectLine = false;
    s.firstDataRow = 5;
    s.removed = kRows4To6;
    return s;
}

} // namespace

// Reads the same table as supplVessels, with no filter: the list shows whatever bcljprint holds
// when it is filled.
const ListSpec& supplMaterials()
{
    static const ListSpec spec = supplList(true);
    return spec;
}

const ListSpec& supplVessels()
{
    static const ListSpec spec = supplList(false);
    return spec;
}

} // namespace reports::lists
