#pragma once

#include "reports/listsheet.h"

// The column maps of the list reports (listsheet.h), shared by their sheet
// windows (sheetreports.h) and their Excel exports (listexports.h). Where a
// window and its export write a column differently, each has its own.
namespace reports::lists {

// cjtotal: the ship/machine summary export (its name and model
// joined by one blank, the quantity "#0.000").
const ListSpec& vesselSummary();
// clsyk: the three unit-price sheets gldjb, cjdjb, gljdjb and their exports.
const ListSpec& unitPrices();
// fhclb: the composite material prices FHCLB and its export.
const ListSpec& compositePrices();
// zxfdata: the special fee sheet (the unit after five blanks) and its export
// (the unit as stored); the tax and amount columns come from SpecialFeeRows.
const ListSpec& specialFeeSheet();
const ListSpec& specialFeeExport();
// glqd and cjqd: the resource list sheets (consumption "#0.000") and their
// exports (consumption "#0.00").
const ListSpec& labourMaterialSheet();
const ListSpec& vesselSheet();
const ListSpec& labourMaterialExport();
const ListSpec& vesselExport();
// bcljprint of the supplementary library bccl.mdb: its material list (the
// main-material mark in column 7) and its ship and machine list, for the
// sheet windows and the Excel lists alike; no project line.
const ListSpec& supplMaterials();
const ListSpec& supplVessels();

// zbgjb of zbdek.mdb: the self-compiled library's valuation sheet zbdeb and
// its export; no project line; consumption "#0.000" and price "#0.00" where
// the text is a number (a bracketed consumption stays as written).
const ListSpec& selfQuotaValuation();
// dwgjfxb1 and dwgjfxb2: the unit estimate analysis summaries gjfxb1 and
// gjfxb2 and their exports, fifteen columns from row 5 on; the direct cost
// at base price and the unit price written "#0.00" (the export takes the
// unit price as stored, which the builder stored to the cent: the same
// number).
const ListSpec& unitAnalysisSummary1();
const ListSpec& unitAnalysisSummary2();
// jagcf: the bill-item fee table jagcb and its export, eighteen columns from
// row 6 on; no number on the rows under a bill item (xh 0), column 10 the
// direct cost as the sum of its three parts, "#0.00".
const ListSpec& billItemFees();
// tbbjb: the exports of the bid quotation and of the bill of quantities,
// from row 4 on, the form's rows 5 to 8 kept below them for the closing
// amounts (QuotationClosingRows).
const ListSpec& quotationExport();

} // namespace reports::lists
