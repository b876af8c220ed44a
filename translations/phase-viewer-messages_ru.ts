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
        <source>%1th</source>
        <comment>ordinal</comment>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1st</source>
        <comment>ordinal</comment>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1nd</source>
        <comment>ordinal</comment>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1rd</source>
        <comment>ordinal</comment>
        <translation>%1</translation>
    </message>
    <message>
        <source>line %1, column %2: the quoted cell is not closed</source>
        <translation>строка %1, столбец %2: ячейка в кавычках не закрыта</translation>
    </message>
    <message>
        <source>line %1, column %2: text after the closing quote of the cell</source>
        <translation>строка %1, столбец %2: текст после закрывающей кавычки ячейки</translation>
    </message>
    <message>
        <source>line %1, column %2: a CR (carriage return) without an LF after it; lines end with LF or CRLF</source>
        <translation>строка %1, столбец %2: CR (возврат каретки) без LF после него; строки оканчиваются на LF или CRLF</translation>
    </message>
    <message>
        <source>line %1, column %2: a quote inside a cell that does not start with one</source>
        <translation>строка %1, столбец %2: кавычка внутри ячейки, которая не начинается с кавычки</translation>
    </message>
    <message>
        <source>line %1, column %2: the cell has more than %3 bytes; a cell holds a name of at most %4 characters or a number</source>
        <translation>строка %1, столбец %2: в ячейке больше %3 байт; ячейка содержит имя не длиннее %4 символов или число</translation>
    </message>
    <message>
        <source>the name holds a control character (U+%1)</source>
        <translation>в имени управляющий символ (U+%1)</translation>
    </message>
    <message>
        <source>the name has %1 characters; it holds at most %2</source>
        <translation>в имени %1 символов; допускается не больше %2</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 — не число</translation>
    </message>
    <message>
        <source>%1 is too large or too small a number</source>
        <translation>%1 — слишком большое или слишком малое число</translation>
    </message>
    <message>
        <source>CR (carriage return) alone, as classic Mac OS wrote text</source>
        <translation>одиночным CR (возврат каретки), как писала текст классическая Mac OS</translation>
    </message>
    <message>
        <source>U+2028 (line separator)</source>
        <translation>U+2028 (разделитель строк)</translation>
    </message>
    <message>
        <source>U+2029 (paragraph separator)</source>
        <translation>U+2029 (разделитель абзацев)</translation>
    </message>
    <message>
        <source>U+0085 (next line)</source>
        <translation>U+0085 (следующая строка)</translation>
    </message>
    <message>
        <source>the lines end with %1; this program reads lines that end with LF or CRLF</source>
        <translation>строки оканчиваются %1; программа читает строки, которые оканчиваются на LF или CRLF</translation>
    </message>
    <message>
        <source>line %1, column %2 (header %3): %4</source>
        <translation>строка %1, столбец %2 (заголовок %3): %4</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>строка %1, столбец %2: %3</translation>
    </message>
    <message>
        <source>not UTF-8 text (byte 0x%1); save the file as UTF-8</source>
        <translation>текст не в UTF-8 (байт 0x%1); сохраните файл в кодировке UTF-8</translation>
    </message>
    <message>
        <source>unknown column %1; a column is T_C, T_K, phase, mol%, mass%, mol_frac, mass_frac, mol, mass, or mol%(C), mass%(C), x(C), w(C) for a component C</source>
        <translation>неизвестный столбец %1; столбец — это T_C, T_K, phase, mol%, mass%, mol_frac, mass_frac, mol, mass или mol%(C), mass%(C), x(C), w(C) для компонента C</translation>
    </message>
    <message>
        <source>unknown column %1 (did you mean %2?); a column is T_C, T_K, phase, mol%, mass%, mol_frac, mass_frac, mol, mass, or mol%(C), mass%(C), x(C), w(C) for a component C</source>
        <translation>неизвестный столбец %1 (может быть, %2?); столбец — это T_C, T_K, phase, mol%, mass%, mol_frac, mass_frac, mol, mass или mol%(C), mass%(C), x(C), w(C) для компонента C</translation>
    </message>
    <message>
        <source>column %1 %2</source>
        <translation>столбец %1 %2</translation>
    </message>
    <message>
        <source>column %1 %2 (did you mean %3?)</source>
        <translation>столбец %1 %2 (может быть, %3?)</translation>
    </message>
    <message>
        <source>line %1: %2 unknown columns: %3; a column is T_C, T_K, phase, mol%, mass%, mol_frac, mass_frac, mol, mass, or mol%(C), mass%(C), x(C), w(C) for a component C</source>
        <translation>строка %1: неизвестных столбцов — %2: %3; столбец — это T_C, T_K, phase, mol%, mass%, mol_frac, mass_frac, mol, mass или mol%(C), mass%(C), x(C), w(C) для компонента C</translation>
    </message>
    <message>
        <source>the header cell is empty</source>
        <translation>ячейка заголовка пуста</translation>
    </message>
    <message>
        <source>column %1 names no component</source>
        <translation>столбец %1 не называет компонента</translation>
    </message>
    <message>
        <source>component %1: %2</source>
        <translation>компонент %1: %2</translation>
    </message>
    <message>
        <source>column %1 gives the same as column %2 %3</source>
        <translation>столбец %1 даёт то же, что столбец %2 %3</translation>
    </message>
    <message>
        <source>a %1 component %2; a table holds at most %3 components</source>
        <translation>компонент %2 под номером %1; в таблице не больше %3 компонентов</translation>
    </message>
    <message>
        <source>line %1, column %2 (header %3)</source>
        <translation>строка %1, столбец %2 (заголовок %3)</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>no temperature column (T_C or T_K)</source>
        <translation>нет столбца температуры (T_C или T_K)</translation>
    </message>
    <message>
        <source>no &quot;phase&quot; column</source>
        <translation>нет столбца «phase»</translation>
    </message>
    <message>
        <source>no column of the phases&apos; amounts (mol%, mass%, mol_frac, mass_frac, mol or mass)</source>
        <translation>нет столбца количеств фаз (mol%, mass%, mol_frac, mass_frac, mol или mass)</translation>
    </message>
    <message>
        <source>no component column (mol%(C), mass%(C), x(C) or w(C))</source>
        <translation>нет столбца компонента (mol%(C), mass%(C), x(C) или w(C))</translation>
    </message>
    <message>
        <source>component %1 is given in mol but not in mass; the table gives every component in the same bases</source>
        <translation>компонент %1 дан в мольных долях, но не в массовых; таблица даёт все компоненты в одних и тех же базисах</translation>
    </message>
    <message>
        <source>component %1 is given in mass but not in mol; the table gives every component in the same bases</source>
        <translation>компонент %1 дан в массовых долях, но не в мольных; таблица даёт все компоненты в одних и тех же базисах</translation>
    </message>
    <message>
        <source>line %1, column %2 (header %3): the row ends before this column</source>
        <translation>строка %1, столбец %2 (заголовок %3): строка кончается раньше этого столбца</translation>
    </message>
    <message>
        <source>%1 stands in a column without a header; name the column or leave its cells empty</source>
        <translation>%1 стоит в столбце без заголовка; назовите столбец или оставьте его ячейки пустыми</translation>
    </message>
    <message>
        <source>the cell is empty; only a component&apos;s cell may be empty (it means 0)</source>
        <translation>ячейка пуста; пустой может быть только ячейка компонента (это 0)</translation>
    </message>
    <message>
        <source>a %1 phase %2; a table holds at most %3 phases</source>
        <translation>фаза %2 под номером %1; в таблице не больше %3 фаз</translation>
    </message>
    <message>
        <source>%1 is out of range; a share lies from 0 to 100 (per cent)</source>
        <translation>%1 вне допустимого; доля лежит от 0 до 100 (процентов)</translation>
    </message>
    <message>
        <source>%1 is out of range; a fraction lies from 0 to 1</source>
        <translation>%1 вне допустимого; доля лежит от 0 до 1</translation>
    </message>
    <message>
        <source>%1 is out of range; an amount is 0 or more</source>
        <translation>%1 вне допустимого; количество не меньше 0</translation>
    </message>
    <message>
        <source>%1 is out of range; a temperature lies from %2 to %3 K (%4 to %5 °C)</source>
        <translation>%1 вне допустимого; температура лежит от %2 до %3 K (от %4 до %5 °C)</translation>
    </message>
    <message>
        <source>%1 is out of range; a temperature lies from %2 to %3 °C</source>
        <translation>%1 вне допустимого; температура лежит от %2 до %3 °C</translation>
    </message>
    <message>
        <source>a %1 temperature (%2 °C); a table holds at most %3 temperatures</source>
        <translation>температура под номером %1 (%2 °C); в таблице не больше %3 температур</translation>
    </message>
    <message>
        <source>phase %1 is given twice at %2 °C (lines %3 and %4)</source>
        <translation>фаза %1 дана дважды при %2 °C (строки %3 и %4)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>line %1, column %2: a %3 column; a table has at most %4 (the temperature, the phase, an amount in each basis and %5 components in each basis)</source>
        <translation>строка %1, столбец %2: столбец под номером %3; в таблице не больше %4 (температура, фаза, количество в каждом базисе и %5 компонентов в каждом базисе)</translation>
    </message>
    <message>
        <source>line %1, column %2: a cell past the header&apos;s %3 columns</source>
        <translation>строка %1, столбец %2: ячейка за %3 столбцами заголовка</translation>
    </message>
    <message>
        <source>line %1: no rows below the header</source>
        <translation>строка %1: под заголовком нет строк</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>имя пусто</translation>
    </message>
    <message>
        <source>a row holds a name and 2 to 4 shares, not %1 cells</source>
        <translation>строка содержит имя и от 2 до 4 долей, а не %1 ячеек</translation>
    </message>
    <message>
        <source>more than %1 rows in a block; a data set holds at most %1</source>
        <translation>в блоке больше %1 строк; в наборе данных их не больше %1</translation>
    </message>
    <message>
        <source>%1 is not a share from 0 to 100 (per cent)</source>
        <translation>%1 — не доля от 0 до 100 (процентов)</translation>
    </message>
    <message>
        <source>the title has %1 characters; it holds at most %2</source>
        <translation>в заголовке %1 символов; допускается не больше %2</translation>
    </message>
    <message>
        <source>a second block of phases</source>
        <translation>второй блок фаз</translation>
    </message>
    <message>
        <source>the header of the phases is not the one the window copies</source>
        <translation>заголовок фаз не тот, что копирует окно</translation>
    </message>
    <message>
        <source>the header names no reference temperature (&quot;at 1000 C&quot;)</source>
        <translation>заголовок не называет температуру сравнения («при 1000 C»)</translation>
    </message>
    <message>
        <source>no phases below the header</source>
        <translation>под заголовком нет фаз</translation>
    </message>
    <message>
        <source>components before the block of phases</source>
        <translation>компоненты перед блоком фаз</translation>
    </message>
    <message>
        <source>the header of the components is not the one the window copies</source>
        <translation>заголовок компонентов не тот, что копирует окно</translation>
    </message>
    <message>
        <source>components of phase %1, which the block of phases does not list (or lists fewer times)</source>
        <translation>компоненты фазы %1, которой нет в блоке фаз (или она там встречается реже)</translation>
    </message>
    <message>
        <source>no components below the header</source>
        <translation>под заголовком нет компонентов</translation>
    </message>
    <message>
        <source>%1 starts no block of a copy; a copy holds the phases, their components and, for a series, its tables</source>
        <translation>%1 не начинает ни одного блока копии; копия содержит фазы, их компоненты и, для серии, её таблицы</translation>
    </message>
    <message>
        <source>no block of phases</source>
        <translation>нет блока фаз</translation>
    </message>
    <message>
        <source>phase %1 has no block of its components</source>
        <translation>у фазы %1 нет блока её компонентов</translation>
    </message>
</context>
</TS>
