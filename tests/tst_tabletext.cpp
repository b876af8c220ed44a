// The table text: every header form, separators, decimals, quoting, byte-order mark
// and CRLF read into the expected table; every refusal with the exact message the
// user reads; the limits at their edge and one past. Links the data-set library and
// Qt Core only.
#include <QSet>
#include <QTest>

#include "dataset/Palette.h"
#include "dataset/TableText.h"

namespace {

// File name handed to every parse; each expected error begins with it and ": ", so a message check
// also checks that the name is passed through.
const QString kFile = QStringLiteral("t.csv");

QString Number(double v) { return QString::number(v, 'g', 12); }

// The table as lines of text: the bases, the components and the phases in order of
// first appearance, then one line per temperature and phase:
// "°C name @line: mol mass | components' mol % | components' mass %", "-" for a basis
// the table does not give.
QString Dump(const TTable& t) {
  // Joins the bases a table gives with '+': "mol", "mass", "mol+mass", or an empty string when
  // neither flag is set.
  auto bases = [](bool mol, bool mass) {
    QStringList b;
    if (mol) b << QStringLiteral("mol");
    if (mass) b << QStringLiteral("mass");
    return b.join(QLatin1Char('+'));
  };
  // The header line of the dump: phase bases, component bases, then the component names and the
  // phase names, each joined by single spaces in the table's own order.
  QString out = QStringLiteral("phases %1, components %2: %3; %4\n")
                    .arg(bases(t.PhaseMol, t.PhaseMass), bases(t.ComponentMol, t.ComponentMass),
                         QStringList(t.Components.begin(), t.Components.end()).join(QLatin1Char(' ')),
                         QStringList(t.Phases.begin(), t.Phases.end()).join(QLatin1Char(' ')));
  // States are dumped in the order the table holds them, so the expected dumps also pin that order
  // down. For example, the sorted-temperature row expects 1200 before 1300 even though 1300 is
  // written first.
  for (const TTableState& s : t.States) {
    for (const TTablePhase& p : s.Phases) {
      // p.Line is the line a row starts on, so a quoted line break earlier in the file shifts it.
      // A basis the table lacks prints "-", so a mol-only row reads "40 - |".
      out += QStringLiteral("%1 %2 @%3: %4 %5 |")
                 .arg(Number(s.Temperature), p.Name)
                 .arg(p.Line)
                 .arg(t.PhaseMol ? Number(p.Mol) : QStringLiteral("-"),
                      t.PhaseMass ? Number(p.Mass) : QStringLiteral("-"));
      // Components in a basis the table lacks leave their list empty. That gives the "| |" seen in
      // mass-only dumps such as "- 40 | | 100".
      for (double v : p.ComponentMol) out += QLatin1Char(' ') + Number(v);
      out += QStringLiteral(" |");
      for (double v : p.ComponentMass) out += QLatin1Char(' ') + Number(v);
      out += QLatin1Char('\n');
    }
  }
  return out;
}

// A header of two mol components and the row bytes after it.
QByteArray TwoComponents(const QByteArray& rows) { return "T_C,phase,mol%,mol%(SiO2),mol%(CaO)\n" + rows; }

// temperatures × phases rows (temperatures 0, 1, ...; phases P1, P2, ...) of
// components mol columns C1, C2, ...
QByteArray Generated(int temperatures, int phases, int components) {
  // Every amount and share is 1, which is inside both the 0 to 100 share range and the amount
  // rule, so only the counts can trip a limit. Generated(1, 2, 1) gives "T_C,phase,mol%,mol%(C1)",
  // then "0,P1,1,1" and "0,P2,1,1".
  QByteArray text = "T_C,phase,mol%";
  for (int j = 1; j <= components; ++j) text += ",mol%(C" + QByteArray::number(j) + ")";
  text += '\n';
  for (int t = 0; t < temperatures; ++t) {
    for (int p = 1; p <= phases; ++p) {
      text += QByteArray::number(t) + ",P" + QByteArray::number(p) + ",1";
      for (int j = 1; j <= components; ++j) text += ",1";
      text += '\n';
    }
  }
  return text;
}

// A name of `length` code points, one of them outside the 16-bit plane.
QByteArray Name(int length) { return (QString(length - 1, QChar(0x0416)) + QString::fromUcs4(U"\U0001F9EA")).toUtf8(); }

}  // namespace

// Qt Test runs each private slot as a test; each name_data slot fills rows that the slot of the
// same name reads back with QFETCH, once per row.
class TestTableText : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs raw file bytes with the full Dump text expected after a successful parse.
  void readsTables_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("dump");
    // Sol's last cell is empty and the dump shows 0 for it, the one empty cell a table accepts.
    // With only mol% for the phases, the mass slot prints "-".
    QTest::newRow("T_C, mol%, mol%(C), an empty component cell")
        << TwoComponents("1200,Liq,40,60,40\n1200,Sol,60,100,\n")
        << "phases mol, components mol: SiO2 CaO; Liq Sol\n1200 Liq @2: 40 - | 60 40 |\n1200 Sol @3: 60 - | 100 0 |\n";
    QTest::newRow("T_K, mass%, mass%(C)")
        << QByteArray("T_K,phase,mass%,mass%(SiO2)\n1473.15,Liq,40,100\n273.15,Ice,100,100\n")
        << "phases mass, components mass: SiO2; Liq Ice\n0 Ice @3: - 100 | | 100\n1200 Liq @2: - 40 | | 100\n";
    // Fractions are scaled to per cent: 0.4 becomes 40, and 0.25 and 0.75 become 25 and 75.
    QTest::newRow("mol_frac, x(C)") << QByteArray("T_C,phase,mol_frac,x(SiO2),x(CaO)\n1200,Liq,0.4,0.25,0.75\n")
                                    << "phases mol, components mol: SiO2 CaO; Liq\n1200 Liq @2: 40 - | 25 75 |\n";
    QTest::newRow("mass_frac, w(C)") << QByteArray("T_C,phase,mass_frac,w(SiO2)\n1200,Liq,0.29,1\n")
                                     << "phases mass, components mass: SiO2; Liq\n1200 Liq @2: - 29 | | 100\n";
    // Plain amounts become shares within each temperature: 3 and 1 give 75 and 25. At 1300 both
    // amounts are 0, and the row expects 0 and 0 rather than a refusal.
    QTest::newRow("mol amounts, per temperature")
        << QByteArray("T_C,phase,mol,mol%(SiO2)\n1200,A,3,100\n1200,B,1,100\n1300,A,0,100\n1300,B,0,100\n")
        << "phases mol, components mol: SiO2; A B\n1200 A @2: 75 - | 100 |\n1200 B @3: 25 - | 100 |\n"
           "1300 A @4: 0 - | 100 |\n1300 B @5: 0 - | 100 |\n";
    // Exponents in either case and with a sign: 2e3 and 6E+3 are 2000 and 6000, shares 25 and 75.
    QTest::newRow("mass amounts") << QByteArray("T_C,phase,mass,w(SiO2)\n1200,A,2e3,1\n1200,B,6E+3,1\n")
                                  << "phases mass, components mass: SiO2; A B\n1200 A @2: - 25 | | 100\n"
                                     "1200 B @3: - 75 | | 100\n";
    // Columns in any order. T_K 1500 gives 1226.85 and mol_frac 0.6 gives 60. Components follow
    // their first header column, so CaO, seen first in w(CaO), precedes SiO2.
    QTest::newRow("both bases, any order")
        << QByteArray("w(CaO),mass%,phase,x(CaO),T_K,mol_frac,mass%(SiO2),mol%(SiO2)\n0.5,55,Liq,0.4,1500,0.6,50,60\n")
        << "phases mol+mass, components mol+mass: CaO SiO2; Liq\n1226.85 Liq @2: 60 55 | 40 60 | 50 50\n";
    // With semicolons separating cells, the comma is a decimal mark: "1200,5" reads 1200.5 and
    // "40,25" reads 40.25.
    QTest::newRow("semicolons, comma decimals")
        << QByteArray("T_C;phase;mol%;mol%(SiO2)\n1200,5;Liq;40,25;-0\n")
        << "phases mol, components mol: SiO2; Liq\n1200.5 Liq @2: 40.25 - | 0 |\n";
    // In a tab table a comma is plain text in a name and either decimal mark works. Leading '+', a
    // bare ".5", a trailing "15." and "1.5e1" are all numbers (15 and 0.5).
    QTest::newRow("tabs, either decimal, a comma in a name")
        << QByteArray("T_C\tphase\tmol%\tmol%(SiO2)\n1200\tLiq, hot\t40,25\t1.5e1\n+1300\tLiq, hot\t.5\t15.\n")
        << "phases mol, components mol: SiO2; Liq, hot\n1200 Liq, hot @2: 40.25 - | 15 |\n"
           "1300 Liq, hot @3: 0.5 - | 15 |\n";
    // A doubled quote inside a quoted cell stands for one quote. The component name is everything
    // inside the outermost parentheses, so "mol%(Ca3(PO4)2)" names Ca3(PO4)2.
    QTest::newRow("quoted separators and quotes")
        << QByteArray("T_C,phase,mol%,\"mol%(Ca3(PO4)2)\",\"x(Na,K)\"\n1200,\"Liq, \"\"hot\"\"\",40,\"60\",0.4\n")
        << "phases mol, components mol: Ca3(PO4)2 Na,K; Liq, \"hot\"\n1200 Liq, \"hot\" @2: 40 - | 60 40 |\n";
    // The separator is chosen from characters outside quotes: three semicolons outside beat the
    // comma inside "x(Na,K)".
    QTest::newRow("semicolons outside quotes win over commas inside")
        << QByteArray("\"T_C\";phase;mol%;\"x(Na,K)\"\n1200;L;1;1\n")
        << "phases mol, components mol: Na,K; L\n1200 L @2: 1 - | 100 |\n";
    QTest::newRow("blank lines before a semicolon header")
        << QByteArray("\n  \r\n\nT_C;phase;mol%;mol%(SiO2)\n1200;Liq;40,5;100\n")
        << "phases mol, components mol: SiO2; Liq\n1200 Liq @5: 40.5 - | 100 |\n";
    QTest::newRow("a blank line before a tab header")
        << QByteArray(" \nT_C\tphase\tmol%\tmol%(SiO2)\n1200\tLiq\t40,5\t100\n")
        << "phases mol, components mol: SiO2; Liq\n1200 Liq @3: 40.5 - | 100 |\n";
    // A semicolon inside a quoted cell does not make this a semicolon table; the component keeps
    // it as "Na;K".
    QTest::newRow("a semicolon inside a quoted header cell of a comma table")
        << QByteArray("T_C,phase,mol%,\"x(Na;K)\"\n1200,L,1,1\n")
        << "phases mol, components mol: Na;K; L\n1200 L @2: 1 - | 100 |\n";
    QTest::newRow("byte-order mark, CRLF, empty lines, spaces")
        << QByteArray("\xEF\xBB\xBFT_C , phase,mol%,mol%(SiO2)\r\n\r\n 1200 , Liq ,40, 100 \r\n\r\n")
        << "phases mol, components mol: SiO2; Liq\n1200 Liq @3: 40 - | 100 |\n";
    QTest::newRow("a line break inside quotes") << QByteArray("\"T_C\r\n\",phase,mol%,mol%(SiO2)\r\n1200,Liq,40,100")
                                                << "phases mol, components mol: SiO2; Liq\n1200 Liq @3: 40 - | 100 |\n";
    // Headers in any case; a component keeps the header's spelling.
    QTest::newRow("headers in any case")
        << QByteArray("t_c,Phase,MOL%,MOL%(SiO2),X(cao)\n1200,Liq,40,60,0.4\n")
        << "phases mol, components mol: SiO2 cao; Liq\n1200 Liq @2: 40 - | 60 40 |\n";
    // A spreadsheet's trailing separators: empty header cells at the end, their
    // columns empty or left out in every row.
    QTest::newRow("trailing empty columns")
        << QByteArray("T_C;phase;mol%;mol%(SiO2);;\n1200;Liq;40;100;;\n1300;Liq;40;100\n1400;Liq;40;100; ;\n")
        << "phases mol, components mol: SiO2; Liq\n1200 Liq @2: 40 - | 100 |\n1300 Liq @3: 40 - | 100 |\n"
           "1400 Liq @4: 40 - | 100 |\n";
    // A trailing tab in header and rows gives an empty last column, which is accepted like
    // trailing semicolons.
    QTest::newRow("a trailing tab") << QByteArray("T_C\tphase\tmol%\tmol%(SiO2)\t\n1200\tLiq\t40\t100\t\n")
                                    << "phases mol, components mol: SiO2; Liq\n1200 Liq @2: 40 - | 100 |\n";
    // Spaces and line breaks around a cell's text are not part of it, whatever the
    // spaces: ASCII vertical tab and form feed, Unicode no-break and ideographic spaces;
    // a phase's name so written is the same phase. (The quoted line break makes the
    // first row two lines.)
    QTest::newRow("spaces of every kind around numbers and names")
        << TwoComponents("\v1200\f,Liq,\xC2\xA0" "40\xE3\x80\x80,60,\"\n40\"\n"
                         "1300,\"Liq\v\",\xC2\xA0" "40\xC2\xA0,\f60,40\n"
                         "1300,\xD0\x96,60,\xE3\x80\x80" "60,40\n1200,\xD0\x96\xC2\xA0,60,60,40\n")
        << "phases mol, components mol: SiO2 CaO; Liq \u0416\n1200 Liq @2: 40 - | 60 40 |\n"
           "1200 \u0416 @6: 60 - | 60 40 |\n1300 Liq @4: 40 - | 60 40 |\n1300 \u0416 @5: 60 - | 60 40 |\n";
    // Every cell of a row quoted, together longer than a short string holds.
    QTest::newRow("a row of long quoted cells")
        << TwoComponents("\"1200.000000000000000\",\"Liquid of a long quoted name\",\"40.0000000000000000\","
                         "\"60.00000000000000000\",\"40.000000000000000000\"\n")
        << "phases mol, components mol: SiO2 CaO; Liquid of a long quoted name\n"
           "1200 Liquid of a long quoted name @2: 40 - | 60 40 |\n";
    QTest::newRow("temperatures sorted, phases by first appearance")
        << QByteArray("T_C,phase,mol%,mol%(SiO2)\n1300,B,50,100\n1200,A,100,100\n1300,A,50,100\n")
        << "phases mol, components mol: SiO2; B A\n1200 A @3: 100 - | 100 |\n1300 B @2: 50 - | 100 |\n"
           "1300 A @4: 50 - | 100 |\n";
  }
  // Parses one row's bytes and compares the whole dump, so every value, the order and the line
  // numbers are checked at once. On failure the parser's error text is shown.
  void readsTables() {
    QFETCH(QByteArray, text);
    QFETCH(QString, dump);
    const TTableResult result = ParseTableText(text, kFile);
    QVERIFY2(result.Table, qPrintable(result.Error));
    // A successful parse must also leave Error empty, not just return a table.
    QVERIFY(result.Error.isEmpty());
    QCOMPARE(Dump(*result.Table), dump);
  }

  // One row per rule; the message is the one the user reads, after "t.csv: ".
  void refusals_data() {
    // Each row holds file bytes that must be refused and the message expected after the file-name
    // prefix.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // The list of accepted headers is appended to every unknown-column message, after any "did you
    // mean" hint.
    const QString columns =
        "a column is T_C, T_K, phase, mol%, mass%, mol_frac, mass_frac, mol, mass, or mol%(C), "
        "mass%(C), x(C), w(C) for a component C";
    // Shared tail for empty required cells; it states the component exception that the first
    // readsTables row relies on.
    const QString onlyComponents = "the cell is empty; only a component's cell may be empty (it means 0)";
    // No bytes at all, and a byte-order mark followed only by white space, both count as an empty
    // file.
    QTest::newRow("empty") << QByteArray() << "the file is empty";
    QTest::newRow("a byte-order mark and white space") << QByteArray("\xEF\xBB\xBF \r\n\n") << "the file is empty";
    QTest::newRow("a header only") << TwoComponents("") << "line 1: no rows below the header";
    // Data-cell errors name line, column and that column's header. The bad byte is shown in
    // lowercase hex.
    QTest::newRow("not UTF-8 in a cell") << TwoComponents("1200,Liq\xE9,40,60,40\n")
                                         << "line 2, column 2 (header \"phase\"): not UTF-8 text (byte 0xe9); save the "
                                            "file as UTF-8";
    // An overlong UTF-8 sequence in the header is refused like any invalid byte. Header-cell
    // errors carry no "(header …)" part.
    QTest::newRow("overlong UTF-8 in the header") << QByteArray("T_C,phase,mol%,mol%(Si\xC0\xB1O2)\n1200,L,1,1\n")
                                                  << "line 1, column 4: not UTF-8 text (byte 0xc0); save the file as UTF-8";
    // A near-miss header earns a "did you mean" hint; "mas%" is one edit from "mass%".
    QTest::newRow("unknown column, one near") << QByteArray("T_C,phase,mas%,mol%(SiO2)\n1200,L,40,100\n")
                                              << "line 1, column 3: unknown column \"mas%\" (did you mean "
                                                 "\"mass%\"?); " + columns;
    // No known header is near "T[°C]", so the message has no hint.
    QTest::newRow("unknown column, none near") << QByteArray("T[°C],phase,mol%,mol%(SiO2)\n1200,L,40,100\n")
                                               << "line 1, column 1: unknown column \"T[°C]\"; " + columns;
    // Every unknown column in one message, each with its nearest known header: a
    // variant in case and punctuation, or one or two edits away.
    QTest::newRow("unknown columns, all named")
        << QByteArray("T[°C];phase;mol %;Tc;mol %(SiO2);masss%(CaO);mass_frac;wt(CaO)\n")
        << "line 1: 6 unknown columns: column 1 \"T[°C]\", column 3 \"mol %\" (did you mean \"mol%\"?), "
           "column 4 \"Tc\" (did you mean \"T_C\"?), column 5 \"mol %(SiO2)\" (did you mean \"mol%(SiO2)\"?), "
           "column 6 \"masss%(CaO)\" (did you mean \"mass%(CaO)\"?), column 8 \"wt(CaO)\" (did you mean \"w(CaO)\"?); " + columns;
    // "Phase" matches "phase" in any case, so column 6 repeats it. The row expects the unknown
    // "amount" in column 5 to be reported instead of that repeat.
    QTest::newRow("unknown columns named before a later problem")
        << QByteArray("T_C,Phase,mol%,mol%(SiO2),amount,phase\n")
        << "line 1, column 5: unknown column \"amount\"; " + columns;
    // A column given twice after an unknown one: the message names the unknown column
    // (the index of the first of the two passes the known columns: nothing read past them).
    QTest::newRow("unknown column before a column twice")
        << QByteArray("foo,T_C,phase,mol%,mol%(SiO2),mol%(SiO2)\n")
        << "line 1, column 1: unknown column \"foo\"; " + columns;
    // Only empty header cells at the end are tolerated. An empty one before a named column is
    // refused at its own column.
    QTest::newRow("an empty header cell that is not the last")
        << QByteArray("T_C;phase;mol%;;mol%(SiO2);;\n1200;L;40;;100;;\n") << "line 1, column 4: the header cell is empty";
    QTest::newRow("a value under a trailing empty header cell")
        << QByteArray("T_C;phase;mol%;mol%(SiO2);\n1200;L;40;100;\n1300;L;40;100;7\n")
        << "line 3, column 5: \"7\" stands in a column without a header; name the column or leave its cells empty";
    // An empty second header cell is refused even though named columns follow it.
    QTest::newRow("empty header cell") << QByteArray("T_C,,phase,mol%,mol%(SiO2)\n")
                                       << "line 1, column 2: the header cell is empty";
    // A repeated column is reported at the later copy and names the earlier one with its number.
    QTest::newRow("a column twice") << QByteArray("T_C,phase,mol%,phase,mol%(SiO2)\n")
                                    << "line 1, column 4: column \"phase\" gives the same as column 2 \"phase\"";
    // x( … ) and mol%( … ) give the same basis, and spaces inside the parentheses are trimmed, so
    // both name SiO2's mol share. The message quotes the header exactly as written.
    QTest::newRow("a component's mol twice") << QByteArray("T_C,phase,mol%,mol%(SiO2),x( SiO2 )\n")
                                             << "line 1, column 5: column \"x( SiO2 )\" gives the same as column 4 "
                                                "\"mol%(SiO2)\"";
    // "mol" and "mol%" both give the phases' mol amounts and cannot appear together.
    QTest::newRow("a phase's mol twice") << QByteArray("T_C,phase,mol%,mol,mol%(SiO2)\n")
                                         << "line 1, column 4: column \"mol\" gives the same as column 3 \"mol%\"";
    // The two temperature scales are one column's meaning, so a table may have only one of them.
    QTest::newRow("two temperatures") << QByteArray("T_C,T_K,phase,mol%,mol%(SiO2)\n")
                                      << "line 1, column 2: column \"T_K\" gives the same as column 1 \"T_C\"";
    // Parentheses holding only spaces name no component.
    QTest::newRow("no component named") << QByteArray("T_C,phase,mol%,mass%( )\n")
                                        << "line 1, column 4: column \"mass%( )\" names no component";
    QTest::newRow("no temperature column")
        << QByteArray("phase,mol%,mol%(SiO2)\nL,40,100\n") << "line 1: no temperature column (T_C or T_K)";
    QTest::newRow("no phase column") << QByteArray("T_C,mol%,mol%(SiO2)\n1200,40,100\n")
                                     << "line 1: no \"phase\" column";
    QTest::newRow("no amount column") << QByteArray("T_C,phase,mol%(SiO2)\n1200,L,100\n")
                                      << "line 1: no column of the phases' amounts (mol%, mass%, mol_frac, mass_frac, "
                                         "mol or mass)";
    QTest::newRow("no component column") << QByteArray("T_C,phase,mass%\n1200,L,100\n")
                                         << "line 1: no component column (mol%(C), mass%(C), x(C) or w(C))";
    // Every component must come in the same bases. SiO2 has mol but no mass, so the error lands on
    // its column 4.
    QTest::newRow("components in different bases")
        << QByteArray("T_C,phase,mol%,mol%(SiO2),mass%(CaO)\n")
        << "line 1, column 4: component \"SiO2\" is given in mol but not in mass; the table gives every component in "
           "the same bases";
    QTest::newRow("an unclosed quote") << TwoComponents("1200,\"Liq,40,60,40\n1300,L,1,1,1\n")
                                       << "line 2, column 2: the quoted cell is not closed";
    QTest::newRow("text after a closing quote")
        << TwoComponents("1200,\"Liq\" x,40,60,40\n") << "line 2, column 2: text after the closing quote of the cell";
    QTest::newRow("a quote inside a cell") << TwoComponents("1200,Li\"q,40,60,40\n")
                                           << "line 2, column 2: a quote inside a cell that does not start with one";
    // A trailing comma in a row is one cell too many when the header has no matching empty column;
    // compare the accepted trailing separators above.
    QTest::newRow("a row too long") << TwoComponents("1200,Liq,40,60,40,\n")
                                    << "line 2, column 6: a cell past the header's 5 columns";
    // A short row is reported at the first missing column, with that column's header.
    QTest::newRow("a row too short") << TwoComponents("1200,Liq,40,60\n")
                                     << "line 2, column 5 (header \"mol%(CaO)\"): the row ends before this column";
    // The temperature, phase and amount cells must hold text.
    QTest::newRow("empty temperature") << TwoComponents(",Liq,40,60,40\n")
                                       << "line 2, column 1 (header \"T_C\"): " + onlyComponents;
    // A quoted cell holding only a space is empty once trimmed.
    QTest::newRow("empty phase, quoted") << TwoComponents("1200,\" \",40,60,40\n")
                                         << "line 2, column 2 (header \"phase\"): " + onlyComponents;
    QTest::newRow("empty amount") << TwoComponents("1200,Liq,,60,40\n")
                                  << "line 2, column 3 (header \"mol%\"): " + onlyComponents;
    // The letter O in place of a zero makes the cell not a number.
    QTest::newRow("not a number") << TwoComponents("1200,Liq,4O,60,40\n")
                                  << "line 2, column 3 (header \"mol%\"): \"4O\" is not a number";
    // In a semicolon table the comma is the decimal mark, so a dot used as a group separator is
    // refused.
    QTest::newRow("a group separator") << QByteArray("T_C;phase;mol%;mol%(SiO2)\n1.000,5;L;40;100\n")
                                       << "line 2, column 1 (header \"T_C\"): \"1.000,5\" is not a number";
    // Infinity spellings are refused as text, not taken as large numbers.
    QTest::newRow("infinity") << TwoComponents("1200,Liq,inf,60,40\n")
                              << "line 2, column 3 (header \"mol%\"): \"inf\" is not a number";
    QTest::newRow("an exponent without digits")
        << TwoComponents("1200,Liq,4e,60,40\n") << "line 2, column 3 (header \"mol%\"): \"4e\" is not a number";
    // A number beyond double's range gets its own message, separate from "not a number".
    QTest::newRow("beyond double") << TwoComponents("1e999,Liq,40,60,40\n")
                                   << "line 2, column 1 (header \"T_C\"): \"1e999\" is too large or too small a number";
    // The share rule applies to component cells too: 100.5 in mol%(SiO2) is refused.
    QTest::newRow("share above 100") << TwoComponents("1200,Liq,40,100.5,0\n")
                                     << "line 2, column 4 (header \"mol%(SiO2)\"): \"100.5\" is out of range; a share "
                                        "lies from 0 to 100 (per cent)";
    // The message quotes the cell as written, comma decimal included.
    QTest::newRow("negative share, comma decimal")
        << QByteArray("T_C;phase;mass%;mass%(SiO2)\n1200;L;-1,5;100\n")
        << "line 2, column 3 (header \"mass%\"): \"-1,5\" is out of range; a "
           "share lies from 0 to 100 (per cent)";
    // Fraction columns have a 0 to 1 range instead of the per cent range.
    QTest::newRow("fraction above 1") << QByteArray("T_C,phase,mol_frac,x(SiO2)\n1200,L,0.5,1.5\n")
                                      << "line 2, column 4 (header \"x(SiO2)\"): \"1.5\" is out of range; a fraction "
                                         "lies from 0 to 1";
    // Plain amounts only need to be 0 or more.
    QTest::newRow("negative amount") << QByteArray("T_C,phase,mass,w(SiO2)\n1200,L,-2,1\n")
                                     << "line 2, column 3 (header \"mass\"): \"-2\" is out of range; an amount is 0 or "
                                        "more";
    QTest::newRow("a phase twice at one temperature")
        << TwoComponents("1200,Liq,40,60,40\n1300,Liq,40,60,40\n1200.0,Liq,40,60,40\n")
        << "line 4, column 2 (header \"phase\"): phase \"Liq\" is given twice at 1200 °C (lines 2 and 4)";
    // The quoted name trims its leading space and trailing form feed to "Liq", so it is the same
    // phase at the same temperature.
    QTest::newRow("a phase twice at one temperature, written otherwise")
        << TwoComponents("1200,Liq,40,60,40\n1200,\" Liq\f\",40,60,40\n")
        << "line 3, column 2 (header \"phase\"): phase \"Liq\" is given twice at 1200 °C (lines 2 and 3)";
    // A digit from outside ASCII makes the cell not a number; the message shows the cell as read.
    QTest::newRow("a digit of another script")
        << TwoComponents("1200,Liq,4\xEF\xBC\x90,60,40\n")
        << "line 2, column 3 (header \"mol%\"): \"4\uFF10\" is not a number";
    // Unicode spaces are trimmed first, so the message quotes the bare "1e400" and reports range
    // rather than spaces.
    QTest::newRow("a number in Unicode spaces, too large")
        << TwoComponents("1200,\xD0\x96,40,\xC2\xA0" "1e400,40\n")
        << "line 2, column 4 (header \"mol%(SiO2)\"): \"1e400\" is too large or too small a number";
    // Control characters inside a quoted name are refused with their code point, four hex digits.
    QTest::newRow("a tab in a name") << TwoComponents("1200,\"Li\tq\",40,60,40\n")
                                     << "line 2, column 2 (header \"phase\"): the name holds a control character "
                                        "(U+0009)";
    // Within the quoted CRLF the CR is found first, so the code point given is lowercase 000d.
    QTest::newRow("a line break in a name") << TwoComponents("1200,\"Li\r\nq\",40,60,40\n")
                                            << "line 2, column 2 (header \"phase\"): the name holds a control "
                                               "character (U+000d)";
    QTest::newRow("lines counted across a quoted line break")
        << QByteArray("\"T_C\n\",phase,mol%,mol%(SiO2)\r\n1200,L,40,abc\r\n")
        << "line 3, column 4 (header \"mol%(SiO2)\"): \"abc\" is not a number";
    // The message quotes "x", not "x" plus CR, so the CR of CRLF is not part of the last cell.
    QTest::newRow("the CR of CRLF is not part of the last cell")
        << QByteArray("T_C,phase,mol%,mol%(SiO2)\r\n1200,L,40,x\r\n")
        << "line 2, column 4 (header \"mol%(SiO2)\"): \"x\" is not a number";
    // A file whose lines end with CR alone is refused as a whole, with no line or column.
    QTest::newRow("lines that end with CR alone")
        << QByteArray("T_C,phase,mol%,mass%(FeO)\r1600,L,100,1\r")
        << "the lines end with CR (carriage return) alone, as classic Mac OS wrote text; this program reads lines "
           "that end with LF or CRLF";
    // Lines ending with U+2028 are likewise refused for the whole file.
    QTest::newRow("lines that end with U+2028")
        << QByteArray("T_C,phase,mol%,mass%(FeO)\xE2\x80\xA8" "1600,L,100,1")
        << "the lines end with U+2028 (line separator); this program reads lines that end with LF or CRLF";
    QTest::newRow("a CR alone among LF lines") << QByteArray("T_C,phase,mol%,mol%(SiO2)\n1200,L\r,40,100\n")
                                               << "line 2, column 2: a CR (carriage return) without an LF after "
                                                  "it; lines end with LF or CRLF";
    // Only the first byte-order mark is dropped. The second stays in the first header and is shown
    // as <U+FEFF>, and the hint still finds T_C.
    QTest::newRow("a second byte-order mark shown as its code point")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFT_C,phase,mol%,mol%(SiO2)\n")
        << "line 1, column 1: unknown column \"<U+FEFF>T_C\" (did you mean \"T_C\"?); " + columns;
    // Invisible characters in a header are shown as their code points so the user can see why it
    // failed.
    QTest::newRow("a zero-width space shown as its code point")
        << QByteArray("T_C,phase\xE2\x80\x8B,mol%,mol%(SiO2)\n")
        << "line 1, column 2: unknown column \"phase<U+200B>\" (did you mean \"phase\"?); " + columns;
    // 1 << 20 is 1048576 commas after a complete 4-cell row. The expected message is at column 5,
    // the first cell past the header.
    QTest::newRow("a row of many separators, refused at the first cell too many")
        << QByteArray("T_C,phase,mol%,mol%(SiO2)\n1200,L,40,100") + QByteArray(1 << 20, ',')
        << "line 2, column 5: a cell past the header's 4 columns";
    // The header has T_C, phase, mol%, mass% and an x and w column for each of 16 components: 4 +
    // 32 = 36. The first of the following commas opens column 37.
    QTest::newRow("a header of more columns than any table has") << [] {
      QByteArray header = "T_C,phase,mol%,mass%";
      for (int j = 1; j <= 16; ++j) header += ",x(C" + QByteArray::number(j) + "),w(C" + QByteArray::number(j) + ")";
      return header + QByteArray(1 << 20, ',');
    }() << "line 1, column 37: a 37th column; a table has at most 36 (the temperature, the phase, an amount in each "
           "basis and 16 components in each basis)";
    // 1025 digits is one byte past the cell limit; the number is refused by size before it is
    // parsed.
    QTest::newRow("a cell of more than 1024 bytes")
        << QByteArray("T_C,phase,mol%,mol%(SiO2)\n1200,L,40,") + QByteArray(1025, '1') + "\n"
        << "line 2, column 4: the cell has more than 1024 bytes; a cell holds a name of at most 50 characters or a "
           "number";
    // The byte limit applies to quoted cells as well; here it is reached inside the quotes of a
    // name.
    QTest::newRow("a quoted cell of more than 1024 bytes")
        << QByteArray("T_C,phase,mol%,mol%(SiO2)\n1200,\"") + QByteArray(1025, 'L') + "\",40,100\n"
        << "line 2, column 2: the cell has more than 1024 bytes; a cell holds a name of at most 50 characters or a "
           "number";
    // The quoted cell reads as a"b\c. The message shows it with a backslash before the quote and
    // before the backslash.
    QTest::newRow("an unknown column quoted as the data-set reader quotes")
        << QByteArray("T_C,phase,mol%,mol%(SiO2),\"a\"\"b\\c\"\n")
        << "line 1, column 5: unknown column \"a\\\"b\\\\c\"; " + columns;
  }
  // Each row must fail. If a table is produced anyway, the failure message shows its dump.
  void refusals() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const TTableResult result = ParseTableText(text, kFile);
    QVERIFY2(!result.Table, qPrintable(Dump(*result.Table)));
    // The whole message is compared exactly: file name, ": ", then the row's text.
    QCOMPARE(result.Error, kFile + QStringLiteral(": ") + message);
  }

  // Each limit at its edge reads; one past it is refused. "shape" is
  // temperatures×phases×components of the table read.
  void limits_data() {
    using namespace TableLimits;
    // An empty message means the text must read and its shape must match; otherwise it must be
    // refused with that message.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("message");
    // Sixteen phases at one temperature with one component are the most a table may hold.
    QTest::newRow("16 phases") << Generated(1, 16, 1) << "1×16×1"
                               << "";
    QTest::newRow("17 phases")
        << Generated(1, 17, 1) << ""
        << "line 18, column 2 (header \"phase\"): a 17th phase \"P17\"; a table holds at most 16 "
           "phases";
    QTest::newRow("16 components") << Generated(1, 1, 16) << "1×1×16"
                                   << "";
    // Component columns start at column 4, after T_C, phase and mol%, so C17 is column 3 + 17 =
    // 20.
    QTest::newRow("17 components")
        << Generated(1, 1, 17) << ""
        << "line 1, column 20: a 17th component \"C17\"; a table holds at most 16 components";
    QTest::newRow("1000 temperatures") << Generated(1000, 1, 1) << "1000×1×1"
                                       << "";
    QTest::newRow("1001 temperatures") << Generated(1001, 1, 1) << ""
                                       << "line 1002, column 1 (header \"T_C\"): a 1001st temperature (1000 °C); a "
                                          "table holds at most 1000 temperatures";
    // Padding with newlines adds only empty lines, which are skipped, so the size is the only
    // thing that changes.
    const QByteArray small = "T_C,phase,mol%,mol%(SiO2)\n1200,L,40,100\n";
    // Exactly MaxTableBytes bytes still read as one state, one phase and one component.
    QTest::newRow("8 MiB") << small + QByteArray(MaxTableBytes - small.size(), '\n') << "1×1×1"
                           << "";
    // One byte more is refused before parsing; the message gives the total, 8 MiB plus one,
    // 8388609 bytes.
    QTest::newRow("8 MiB and a byte") << small + QByteArray(MaxTableBytes - small.size() + 1, '\n') << ""
                                      << "the table is larger than 8 MiB (8388609 bytes)";
    // Name(50) is 51 UTF-16 units because of its one astral code point. The row reads, so the
    // limit counts code points, not UTF-16 units.
    QTest::newRow("a phase name of 50 characters") << "T_C,phase,mol%,mol%(SiO2)\n1200," + Name(50) + ",40,100\n"
                                                   << "1×1×1"
                                                   << "";
    QTest::newRow("a phase name of 51 characters")
        << "T_C,phase,mol%,mol%(SiO2)\n1200," + Name(51) + ",40,100\n"
        << ""
        << "line 2, column 2 (header \"phase\"): the name has 51 characters; it holds at most 50";
    QTest::newRow("a component name of 50 characters") << "T_C,phase,mol%,mol%(" + Name(50) + ")\n1200,L,40,100\n"
                                                       << "1×1×1"
                                                       << "";
    // In the message the overlong component name is shortened to its first 40 code points followed
    // by an ellipsis.
    QTest::newRow("a component name of 51 characters")
        << "T_C,phase,mol%,mol%(" + Name(51) + ")\n1200,L,40,100\n"
        << ""
        << "line 1, column 4: component \"" + QString(40, QChar(0x0416)) +
               "…\": the name has 51 characters; it holds at most 50";
    // Both ends of each range are inclusive: 0 and 100 per cent, 0 and 1 as a fraction, -273 and
    // 10000 °C.
    QTest::newRow("shares, fractions and temperatures at their edges")
        << QByteArray("T_C,phase,mol%,x(SiO2)\n-273,L,0,0\n10000,L,100,1\n") << "2×1×1"
        << "";
    QTest::newRow("a share past 100") << QByteArray("T_C,phase,mol%,x(SiO2)\n1200,L,100.0001,1\n") << ""
                                      << "line 2, column 3 (header \"mol%\"): \"100.0001\" is out of range; a share "
                                         "lies from 0 to 100 (per cent)";
    QTest::newRow("a fraction past 1") << QByteArray("T_C,phase,mol%,x(SiO2)\n1200,L,1,1.0001\n") << ""
                                       << "line 2, column 4 (header \"x(SiO2)\"): \"1.0001\" is out of range; a "
                                          "fraction lies from 0 to 1";
    QTest::newRow("below -273 °C") << QByteArray("T_C,phase,mol%,x(SiO2)\n-273.01,L,0,0\n") << ""
                                   << "line 2, column 1 (header \"T_C\"): \"-273.01\" is out of range; a temperature "
                                      "lies from -273 to 10000 °C";
    QTest::newRow("above 10000 °C") << QByteArray("T_C,phase,mol%,x(SiO2)\n10000.01,L,0,0\n") << ""
                                    << "line 2, column 1 (header \"T_C\"): \"10000.01\" is out of range; a temperature "
                                       "lies from -273 to 10000 °C";
    // Kelvin edges are the Celsius edges plus 273.15: 0.15 K is -273 °C and 10273.15 K is 10000
    // °C.
    QTest::newRow("kelvin at the edges") << QByteArray("T_K,phase,mol%,x(SiO2)\n0.15,L,0,0\n10273.15,L,0,0\n")
                                         << "2×1×1"
                                         << "";
    // A kelvin refusal gives the range in both scales.
    QTest::newRow("kelvin below the edge") << QByteArray("T_K,phase,mol%,x(SiO2)\n0.14,L,0,0\n") << ""
                                           << "line 2, column 1 (header \"T_K\"): \"0.14\" is out of range; a "
                                              "temperature lies from 0.15 to 10273.15 K (-273 to 10000 °C)";
  }
  // Success is checked through the sizes alone, as temperatures×phases×components, e.g. "1×16×1";
  // failures compare the full message.
  void limits() {
    QFETCH(QByteArray, text);
    QFETCH(QString, shape);
    QFETCH(QString, message);
    const TTableResult result = ParseTableText(text, kFile);
    if (message.isEmpty()) {
      QVERIFY2(result.Table, qPrintable(result.Error));
      QCOMPARE(QStringLiteral("%1×%2×%3")
                   .arg(result.Table->States.size())
                   .arg(result.Table->Phases.size())
                   .arg(result.Table->Components.size()),
               shape);
    } else {
      QVERIFY(!result.Table);
      QCOMPARE(result.Error, kFile + QStringLiteral(": ") + message);
    }
  }

  // The byte limit holds the largest table: 1000 temperatures × 16 phases of names of
  // 50 Cyrillic letters, both amounts and 16 components in both bases, every number
  // of nine characters.
  void largestTableFits() {
    using namespace TableLimits;
    // 4 fixed columns plus 16 mol and 16 mass components make the 36-column maximum.
    QByteArray text = "T_C,phase,mol%,mass%";
    for (int j = 1; j <= MaxComponents; ++j) text += ",mol%(C" + QByteArray::number(j) + ")";
    for (int j = 1; j <= MaxComponents; ++j) text += ",mass%(C" + QByteArray::number(j) + ")";
    text += '\n';
    QList<QByteArray> names;
    // Each phase gets a different letter (0x0410 + p) repeated MaxNameLength times, so the 16
    // names are distinct. Each letter is 2 bytes in UTF-8, 100 bytes per name.
    for (int p = 0; p < MaxPhases; ++p) names << QString(MaxNameLength, QChar(0x0410 + p)).toUtf8();
    QByteArray numbers;
    // 2 amounts plus 32 component cells, each 10 bytes with its comma: 340 bytes per row.
    for (int k = 0; k < 2 + 2 * MaxComponents; ++k) numbers += ",6.2500000";
    // Temperatures 1000.5 to 1999.5 are distinct. A row is 7 + 100 + 340 + 1 = 448 bytes, and
    // 16000 rows make 7168000 bytes, under 8388608.
    for (int t = 0; t < MaxTemperatures; ++t)
      for (int p = 0; p < MaxPhases; ++p) text += QByteArray::number(1000 + t) + ".5," + names[p] + numbers + '\n';
    // The size is checked before parsing so that a too-large text fails here, showing its byte
    // count.
    QVERIFY2(text.size() <= MaxTableBytes, qPrintable(QString::number(text.size())));
    const TTableResult result = ParseTableText(text, kFile);
    QVERIFY2(result.Table, qPrintable(result.Error));
    QCOMPARE(result.Table->States.size(), std::size_t(MaxTemperatures));
    QCOMPARE(result.Table->States.back().Phases.size(), std::size_t(MaxPhases));
    // "6.2500000" parses to exactly 6.25, so the last value read can be compared exactly.
    QCOMPARE(result.Table->States.back().Phases.back().ComponentMass.back(), 6.25);
  }

  // Sixteen distinct colours, none black (the reference marks) or white, the first
  // eight Okabe and Ito's as they were; then the same sixteen again.
  void palette() {
    // The set collects every colour so its size can show there are no duplicates.
    QSet<std::uint32_t> seen;
    for (int i = 0; i < PaletteSize; ++i) {
      const std::uint32_t c = PaletteColor(i);
      // Colours fit in 24 bits with the top byte zero.
      QVERIFY(c <= 0x00FFFFFF);
      QVERIFY(c != 0 && c != 0x00FFFFFF);
      seen.insert(c);
      // Indices wrap: index i + PaletteSize gives the same colour as i.
      QCOMPARE(PaletteColor(i + PaletteSize), c);
    }
    // PaletteSize distinct values means no colour repeats within one cycle.
    QCOMPARE(seen.size(), PaletteSize);
    const std::uint32_t okabeIto[] = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7, 0x999999};
    // The table is written #RRGGBB but PaletteColor returns 0x00BBGGRR, so red and blue swap:
    // 0xE69F00 becomes 0x009FE6.
    for (int i = 0; i < 8; ++i)  // #RRGGBB as 0x00BBGGRR
      QCOMPARE(PaletteColor(i), ((okabeIto[i] & 0xFF) << 16) | (okabeIto[i] & 0xFF00) | (okabeIto[i] >> 16));
  }
};

// Runs the tests with a non-GUI core application, matching a test that links only Qt Core and the
// data-set library.
QTEST_GUILESS_MAIN(TestTableText)
#include "tst_tabletext.moc"
