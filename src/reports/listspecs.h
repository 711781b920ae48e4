#pragma once

#include "reports/listsheet.h"

// The column maps of the list reports (listsheet.h), shared by their sheet
// windows (sheetreports.h) and their Excel exports (listexports.h). Where a
// window and its export write a column differently, each has its own.
namespace reports::lists {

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

} // namespace reports::lists
