// MAGEMin's CSV export (the Julia interface's table of minimised points): one row per
// point and phase, comma-separated, with the header
//
//   point[#],X[0.0-1.0],P[kbar],T[°C],phase,mode[mol%],mode[wt%],<properties>,
//   SiO2[mol%],...,SiO2[wt%],...
//
// and a "system" row per point for the whole. The reader takes the phases' amounts from
// the mode columns and their compositions from the oxide columns, both bases as given;
// the system rows and the property columns are not phases or components and are left
// out. docs/formats/magemin.md has the rules. Qt Core only.
#pragma once

#include "dataset/DataSeries.h"
#include "dataset/DataSource.h"

#include <QByteArray>
#include <QString>
#include <optional>

// True when the first line of bytes (after an optional UTF-8 byte-order mark) is a
// comma-separated header with the cells "point[#]", "T[°C]" and "phase".
bool LooksLikeMageminCsv(const QByteArray& bytes);

// Reads the export as a series over temperature. pressure (kbar), when given, keeps the
// points at that pressure only (within 1e-4 × max(1, |P|)); without it a temperature
// found at two points refuses the file. source, when given, receives where the series
// came from and the pressure of every state. fileName only heads the messages.
TDataSeriesResult ParseMageminCsv(const QByteArray& bytes, const QString& fileName,
                                  std::optional<double> pressure = std::nullopt, TDataSource* source = nullptr);
