<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>Messages</name>
    <message>
        <source>%1: the table is larger than %2 MiB (%3 bytes)</source>
        <translation>%1: таблица больше %2 МиБ (%3 байт)</translation>
    </message>
    <message>
        <source>%1: the file is larger than %2 MiB (%3 bytes)</source>
        <translation>%1: файл больше %2 МиБ (%3 байт)</translation>
    </message>
    <message>
        <source>%1: %2: %3; give them in a %4, %5 or %6 column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: %3; give them in %4 or %5 columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a named pipe (FIFO), not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot read the file: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>component %1 is not a chemical formula (%2), so the phases&apos; mass shares cannot be computed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>component %1 is not a chemical formula (%2), so the phases&apos; mol shares cannot be computed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>component %1 is not a chemical formula (%2), so the components&apos; mass shares cannot be computed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>component %1 is not a chemical formula (%2), so the components&apos; mol shares cannot be computed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterminated object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing name separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterminated array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing value separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>illegal value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid termination by number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>illegal number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid escape sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid UTF8 string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterminated string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>object is missing after a comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too deeply nested document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too large document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>garbage at the end of the document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>true or false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown key %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; a temperature lies from %3 to %4 °C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, not a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds a lone surrogate (\u%2), which is no character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds a control character (U+%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has %2 characters; it holds at most %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; a colour is %3 or one of %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; a share lies from 0 to 100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is %1, not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, not an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: not UTF-8 text (byte 0x%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: not JSON: a second byte-order mark (U+FEFF); JSON text starts with at most one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: not JSON: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the top level is not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is %3; this program reads %4 and %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: unknown key %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file holds %2 JSON values; a series within the limits holds at most %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; it is a whole number of °C from %3 to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has %2 phases; it holds 1 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has %2 components; it holds 1 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>phase %1, component %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; a colour is &quot;#RRGGBB&quot; or one of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has %2 states; it holds 1 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 are missing; a phase gives its share in either or both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing; every phase gives the bases that the first phase of the file gives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is given; every phase gives the bases that the first phase of the file gives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, as of phase %3; a phase is given once at a temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>phase %1 is the series&apos; %2th; a series holds at most %3 phases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 are missing; a component gives its share in either or both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing; every component gives the bases that the first component of the file gives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is given; every component gives the bases that the first component of the file gives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, as of component %3; a component is given once in a phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>component %1 is phase %2&apos;s %3th over the states; a phase holds at most %4 components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>state %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, not above state %3&apos;s %4; the states go by rising temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>state %1, phase %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, component %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; it is the %3 of one of the states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no phase of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no component of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; give %2 for every phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; give %2 for every component</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is %3; this program reads %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a malformed subscript &quot;%1&quot; at character %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a subscript of %1 at character %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at character 1; a formula starts with an element symbol or &quot;(&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; at character %2 is not an element symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no standard atomic weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;)&quot; at character %1 closes no group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an empty group at character %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number at character %1 follows no element or group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at character %2 is not part of a formula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;(&quot; at character %1 is not closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the subscripts are too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; at character %2 spells no element symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the capitals read as %1 or as %2; spell the formula in mixed case (%1 or %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name holds a control character (U+%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name %1 has %2 characters; a name holds at most %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: the file holds %2 pressures (%3 %4) at %5 °C (lines %6); a series is by temperature: choose one pressure with %7 (in %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2 °C occurs at %3 points (lines %4); a series holds each temperature once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2 °C occurs at %3 points (lines %4) at the same pressure (%5 %6); a series holds each temperature once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file gives no pressure, so none can be chosen (%1 asked for)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no point at %1 %2; the file holds %3 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 point(s) without a phase whose amount is given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no point holds a phase whose amount is given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: a %2th temperature; a series holds at most %3 temperatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2 is found %3 times at this point and its second would be named %4, which the file gives to another phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2 is found %3 times at this point and its next would be named %4, which the file gives to another phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: a 17th phase %2; a series holds at most %3 phases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2; export the phases&apos; amounts in mass as well</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2; export the phases&apos; amounts in moles as well</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2; export the compositions in mass per cent as well</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2; export the compositions in mole per cent as well</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2: the quoted cell is not closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2: text after the closing quote of the cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2: a quote inside a cell that does not start with one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2 (header %3): %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header cell is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column %1 is given twice (columns %2 and %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column %1 names no oxide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a 17th oxide %1; a series holds at most %2 components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2 (header %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no column %1 or %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no oxide column (such as %1 or %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oxide %1 is given in %2 but not in %3; every oxide is given in the same bases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: the row has %2 cells; the header names %3 columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the phase&apos;s name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the point&apos;s number is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the temperature is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is out of range; a temperature lies from %2 to %3 °C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is out of range; a share lies from 0 to 100 (per cent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point %1 is at %2 °C on line %3 and at %4 °C here; a point has one temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point %1 is at another pressure on line %2; a point has one pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB (%2 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: not UTF-8 text (byte 0x%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: no rows below the header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mol% and wt%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 system row(s) (the whole system, not a phase)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 property column(s) (density, moduli, activities …)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 phase row(s) whose amount is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is out of range; a temperature lies from 0.15 to 10273.15 K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column %1: a 17th phase %2; a series holds at most %3 phases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no phase column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is out of range; an amount is 0 or more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no row at %1 bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1th temperature; a series holds at most %2 temperatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not stated (Perple_X&apos;s proportions option)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the amounts are by volume (%1), which the viewer does not show; set WERAMI&apos;s proportions option to wt or mol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no phase has an amount at any temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column %1: a 17th component %2; a series holds at most %3 components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the phases&apos; amounts are given by volume only (%1); the viewer needs them by mass or moles: set Perple_X&apos;s proportions option to wt or mol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no column of the phases&apos; amounts (%1, %2, %3 or %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no composition column (such as %1 or %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>component %1 is not given in every basis the others are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node %1 is at another temperature or pressure on line %2; a node has one of each</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 row(s) whose phase or amount is missing data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not UTF-8 text (byte 0x%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the first line is no revision tag (such as %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends inside its header (after the revision tag)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends inside its header (before number of independent variables)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no number of independent variables from %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends inside its header (an independent variable)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the minimum of %1 is no number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the increment of %1 is no number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the count of %1 is no number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends inside its header (before column count)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no column count from %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends before its %1 column names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 column names; the header says %2 columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column %1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the row has %1 values; the header names %2 columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no rows below the column names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name holds a lone surrogate (\u%1), which is no character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name has %1 characters; a name holds at most %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the value is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is out of range; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing; a phase with moles gives its make-up by element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an element&apos;s entry is an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a mole fraction lies from 0 to 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an amount is 0 or more moles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the phase has moles but no element with a mole fraction above 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the phase has moles but 0 moles of every element in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a temperature lies from %1 to %2 K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the value is not an object of phases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a phase&apos;s entry is an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a phase&apos;s amount is 0 or more moles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>phase %1 is also a solution phase of this calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no phase has an amount above 0 moles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the phases&apos; moles add up beyond any number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the byte 0x%2 is not UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: broken JSON: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file holds no JSON object of calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file with %1 is a phase-composition file, not Thermochimica&apos;s output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key at the top is a calculation&apos;s number (1, 2, 3 ...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a calculation is an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file holds no calculation that succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file holds %1 calculations; a series holds at most %2 temperatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 K is the temperature of calculation %2 too; a series holds one state per temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1th phase; a series holds at most %2 phases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1th element in the phase; a phase holds at most %2 components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>element %1 is no chemical formula (%2), so the mass shares cannot be computed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the phases&apos; masses are too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pressure %1 atm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the phase&apos;s name has %1 characters; a name holds at most %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the table is larger than %1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: the byte 0x%2 is not UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the first column is %2; it must be %3, the temperature in kelvin, for a series over temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: column %2 is no phase&apos;s amount; only %3 columns are read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (header %2): %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: column %2 repeats column %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the header names no %2 column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the row has %2 cells; the header has %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, column %2 (header %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 K is out of range; a temperature lies from %3 to %4 K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is out of range; a phase&apos;s amount is 0 or more moles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no phase has an amount above 0 moles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a %2th temperature; a series holds at most %3 temperatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the table has a header but no row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 phases have an amount above 0; a series holds at most %2 phases</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
