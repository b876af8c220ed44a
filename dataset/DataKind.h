// What kind of data a file holds, told from its bytes alone (never from its name), and
// how many bytes each kind may have. The one place that recognises a data file: the
// file reader (DataFile.h) and the JSON reader ask it, each once per text.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

enum class TDataKind {
  Table,       // anything that is not JSON: table text (TableText.h)
  DataSet,     // JSON whose "format" is DataSetFormat
  DataSeries,  // JSON whose "format" is DataSeriesFormat
  OtherJson,   // JSON of another format or none, another top level, or broken JSON
  // Other programs' files, as they write them:
  Thermochimica,  // Thermochimica's JSON output (ThermochimicaReader.h)
  Magemin,        // MAGEMin's CSV export (MageminCsv.h)
  Perplex,        // Perple_X WERAMI tables, .tab and .phm (PerplexTable.h)
  OpenCalphad,    // OpenCalphad's STEP table (OpenCalphadReader.h)
};

// What a walk through JSON text found at its top level, without building any value.
struct TJsonTop {
  // One key of the top-level object and the first byte of its value ('{', '[', '"',
  // 't', 'f', 'n', or that of a number).
  struct TKey {
    QString Name;  // JSON escapes decoded
    char Value = 0;
  };
  bool Walked = false;  // the text is one JSON value and blanks, walked to its end
  bool Object = false;  // the top level is an object
  std::vector<TKey> Keys;         // the top-level object's keys, in the file's order
  std::optional<QString> Format;  // the last "format" value, when a string (escapes decoded)
  char FormatValue = 0;           // the first byte of the last "format" value; 0 without one
  qint64 Values = 0;              // the values of the whole text, containers included
  // Where the walk stopped at a top-level key that the version the format names does not
  // know, the format given before it (the key is the last of Keys; Walked is true, Values
  // count what came before): nothing after it can make the file good. -1 when the walk
  // went to the end.
  qsizetype StoppedAt = -1;
};

// The top-level keys of each version of this program's JSON.
const std::vector<const char*>& Version1Keys();
const std::vector<const char*>& Version2Keys();

struct TRecognised {
  TDataKind Kind = TDataKind::Table;
  TJsonTop Json;  // for the JSON kinds
};

// The kind of the bytes. JSON is text whose first character, after any number of
// byte-order marks (U+FEFF) and blanks (space, tab, CR, LF), is "{" or "["; its kind is
// decided by the value of the top-level "format" key. Anything else is a table.
TRecognised RecogniseData(const QByteArray& bytes);
inline TDataKind DataKindOf(const QByteArray& bytes) { return RecogniseData(bytes).Kind; }

// The most bytes a file of the kind may have, and the most of any kind (what a file
// read reads, one byte past which tells that a file is too large).
qint64 MaxBytesOf(TDataKind kind);
qint64 MaxDataFileBytes();

// "FILE: the file is larger than 1 MiB (1048577 bytes)" (or "the table is ...") when
// size passes the kind's limit; empty otherwise. size is the file's real size.
QString SizeProblem(TDataKind kind, qint64 size, const QString& file);
