// The text of a value in the chart's call-out: fixed-point, rounded once.
#pragma once

#include <QString>

// v in fixed-point with Decimals decimals (held within 0 ... 8) after rounding to at most
// 9 significant digits, with the decimal separator of the default QLocale (OstrelValueText.cpp
// states the rounding).
QString FixedValueText(double v, int Decimals);
