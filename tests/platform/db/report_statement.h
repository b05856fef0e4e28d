#pragma once

#include "tests/database/library_statements.h"

// The statement of the shipment traceability report, as the report window sends it: about
// 150 lines, two UNION ALL branches with 16 and 14 tables joined with (+). Kept once, with the
// library's other statements.
inline constexpr const char* kReportStatement = zulka::test::statements::kRelatorioEmbarque;
