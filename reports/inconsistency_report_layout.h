#pragma once

#include "platform/report/definition.h"

// The printed list of accounting inconsistencies: A4 portrait, a heading with the company and
// the period (labels pplbEmpresa and pplbPeriodo), one detail line a row with the whole error
// description wrapped, and a footer with the emission date and the page number.
zulka::report::ReportDefinition InconsistencyReportLayout();
