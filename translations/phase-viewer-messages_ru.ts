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
        <translation>%1: %2: %3; задайте их в столбце %4, %5 или %6</translation>
    </message>
    <message>
        <source>%1: %2: %3; give them in %4 or %5 columns</source>
        <translation>%1: %2: %3; задайте их в столбцах %4 или %5</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it is a named pipe (FIFO), not a regular file</source>
        <translation>это именованный канал (FIFO), а не обычный файл</translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation>это сокет, а не обычный файл</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>это устройство, а не обычный файл</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>%1: cannot read the file: %2</source>
        <translation>%1: не удаётся прочитать файл: %2</translation>
    </message>
    <message>
        <source>component %1 is not a chemical formula (%2), so the phases&apos; mass shares cannot be computed</source>
        <translation>компонент %1 не является химической формулой (%2), поэтому массовые доли фаз вычислить нельзя</translation>
    </message>
    <message>
        <source>component %1 is not a chemical formula (%2), so the phases&apos; mol shares cannot be computed</source>
        <translation>компонент %1 не является химической формулой (%2), поэтому мольные доли фаз вычислить нельзя</translation>
    </message>
    <message>
        <source>component %1 is not a chemical formula (%2), so the components&apos; mass shares cannot be computed</source>
        <translation>компонент %1 не является химической формулой (%2), поэтому массовые доли компонентов вычислить нельзя</translation>
    </message>
    <message>
        <source>component %1 is not a chemical formula (%2), so the components&apos; mol shares cannot be computed</source>
        <translation>компонент %1 не является химической формулой (%2), поэтому мольные доли компонентов вычислить нельзя</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>строка %1, столбец %2</translation>
    </message>
    <message>
        <source>unterminated object</source>
        <translation>объект не закрыт</translation>
    </message>
    <message>
        <source>missing name separator</source>
        <translation>нет разделителя «:» после имени</translation>
    </message>
    <message>
        <source>unterminated array</source>
        <translation>массив не закрыт</translation>
    </message>
    <message>
        <source>missing value separator</source>
        <translation>нет разделителя «,» между значениями</translation>
    </message>
    <message>
        <source>illegal value</source>
        <translation>недопустимое значение</translation>
    </message>
    <message>
        <source>invalid termination by number</source>
        <translation>текст обрывается на числе</translation>
    </message>
    <message>
        <source>illegal number</source>
        <translation>недопустимое число</translation>
    </message>
    <message>
        <source>invalid escape sequence</source>
        <translation>недопустимая escape-последовательность</translation>
    </message>
    <message>
        <source>invalid UTF8 string</source>
        <translation>строка не в UTF-8</translation>
    </message>
    <message>
        <source>unterminated string</source>
        <translation>строка не закрыта</translation>
    </message>
    <message>
        <source>object is missing after a comma</source>
        <translation>после запятой нет объекта</translation>
    </message>
    <message>
        <source>too deeply nested document</source>
        <translation>слишком глубокая вложенность</translation>
    </message>
    <message>
        <source>too large document</source>
        <translation>слишком большой документ</translation>
    </message>
    <message>
        <source>garbage at the end of the document</source>
        <translation>лишний текст в конце документа</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true или false</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>число</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>строка</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>массив</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>объект</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>пусто</translation>
    </message>
    <message>
        <source>unknown key %1</source>
        <translation>неизвестный ключ %1</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>нет %1</translation>
    </message>
    <message>
        <source>%1 is %2, not a number</source>
        <translation>%1: %2, а не число</translation>
    </message>
    <message>
        <source>%1 is %2; a temperature lies from %3 to %4 °C</source>
        <translation>%1 — %2; температура должна лежать в пределах от %3 до %4 °C</translation>
    </message>
    <message>
        <source>%1 is %2, not a string</source>
        <translation>%1: %2, а не строка</translation>
    </message>
    <message>
        <source>%1 holds a lone surrogate (\u%2), which is no character</source>
        <translation>%1 содержит одиночный суррогат (\u%2), это не символ</translation>
    </message>
    <message>
        <source>%1 holds a control character (U+%2)</source>
        <translation>%1 содержит управляющий символ (U+%2)</translation>
    </message>
    <message>
        <source>%1 has %2 characters; it holds at most %3</source>
        <translation>длина %1 — %2 симв.; допускается не более %3</translation>
    </message>
    <message>
        <source>%1 is %2; a colour is %3 or one of %4</source>
        <translation>%1 — %2; цвет задаётся как %3 или одним из имён: %4</translation>
    </message>
    <message>
        <source>%1 is %2; a share lies from 0 to 100</source>
        <translation>%1 — %2; доля должна лежать в пределах от 0 до 100</translation>
    </message>
    <message>
        <source>is %1, not an object</source>
        <translation>значение — %1, а не объект</translation>
    </message>
    <message>
        <source>%1 is %2, not an array</source>
        <translation>%1: %2, а не массив</translation>
    </message>
    <message>
        <source>%1: the file is empty</source>
        <translation>%1: файл пуст</translation>
    </message>
    <message>
        <source>%1: %2: not UTF-8 text (byte 0x%3)</source>
        <translation>%1: %2: текст не в UTF-8 (байт 0x%3)</translation>
    </message>
    <message>
        <source>%1: %2: not JSON: a second byte-order mark (U+FEFF); JSON text starts with at most one</source>
        <translation>%1: %2: не JSON: вторая метка порядка байтов (U+FEFF); текст JSON начинается не более чем с одной</translation>
    </message>
    <message>
        <source>%1: %2: not JSON: %3</source>
        <translation>%1: %2: не JSON: %3</translation>
    </message>
    <message>
        <source>%1: the top level is not an object</source>
        <translation>%1: верхний уровень — не объект</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>не задано</translation>
    </message>
    <message>
        <source>%1: %2 is %3; this program reads %4 and %5</source>
        <translation>%1: %2 — %3; программа читает %4 и %5</translation>
    </message>
    <message>
        <source>%1: unknown key %2</source>
        <translation>%1: неизвестный ключ %2</translation>
    </message>
    <message>
        <source>%1: the file holds %2 JSON values; a series within the limits holds at most %3</source>
        <translation>%1: в файле значений JSON: %2; серия в допустимых пределах содержит не более %3</translation>
    </message>
    <message>
        <source>%1 is %2; it is a whole number of °C from %3 to %4</source>
        <translation>%1 — %2; это целое число °C от %3 до %4</translation>
    </message>
    <message>
        <source>%1 has %2 phases; it holds 1 to %3</source>
        <translation>%1: фаз — %2; допускается от 1 до %3</translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation>фаза %1</translation>
    </message>
    <message>
        <source>%1 has %2 components; it holds 1 to %3</source>
        <translation>%1: компонентов — %2; допускается от 1 до %3</translation>
    </message>
    <message>
        <source>phase %1, component %2</source>
        <translation>фаза %1, компонент %2</translation>
    </message>
    <message>
        <source>%1 is %2, not an object</source>
        <translation>%1: %2, а не объект</translation>
    </message>
    <message>
        <source>%1 has %2 states; it holds 1 to %3</source>
        <translation>%1: состояний — %2; допускается от 1 до %3</translation>
    </message>
    <message>
        <source>%1 and %2 are missing; a phase gives its share in either or both</source>
        <translation>нет ни %1, ни %2; доля фазы задаётся в одном из них или в обоих</translation>
    </message>
    <message>
        <source>%1 is missing; every phase gives the bases that the first phase of the file gives</source>
        <translation>нет %1; каждая фаза задаёт доли в тех же единицах, что и первая фаза файла</translation>
    </message>
    <message>
        <source>%1 is given; every phase gives the bases that the first phase of the file gives</source>
        <translation>задано %1; каждая фаза задаёт доли в тех же единицах, что и первая фаза файла</translation>
    </message>
    <message>
        <source>%1 is %2, as of phase %3; a phase is given once at a temperature</source>
        <translation>%1 — %2, как у фазы %3; при одной температуре фаза задаётся один раз</translation>
    </message>
    <message>
        <source>phase %1 is the series&apos; %2th; a series holds at most %3 phases</source>
        <translation>фаза %1 — %2-я фаза серии; серия содержит не более %3 фаз</translation>
    </message>
    <message>
        <source>%1 and %2 are missing; a component gives its share in either or both</source>
        <translation>нет ни %1, ни %2; доля компонента задаётся в одном из них или в обоих</translation>
    </message>
    <message>
        <source>%1 is missing; every component gives the bases that the first component of the file gives</source>
        <translation>нет %1; каждый компонент задаёт доли в тех же единицах, что и первый компонент файла</translation>
    </message>
    <message>
        <source>%1 is given; every component gives the bases that the first component of the file gives</source>
        <translation>задано %1; каждый компонент задаёт доли в тех же единицах, что и первый компонент файла</translation>
    </message>
    <message>
        <source>%1 is %2, as of component %3; a component is given once in a phase</source>
        <translation>%1 — %2, как у компонента %3; в фазе компонент задаётся один раз</translation>
    </message>
    <message>
        <source>component %1 is phase %2&apos;s %3th over the states; a phase holds at most %4 components</source>
        <translation>компонент %1 — %3-й компонент фазы %2 по всем состояниям; фаза содержит не более %4 компонентов</translation>
    </message>
    <message>
        <source>state %1</source>
        <translation>состояние %1</translation>
    </message>
    <message>
        <source>%1 is %2, not above state %3&apos;s %4; the states go by rising temperature</source>
        <translation>%1 — %2, не выше, чем %4 у состояния %3; состояния идут по возрастанию температуры</translation>
    </message>
    <message>
        <source>state %1, phase %2</source>
        <translation>состояние %1, фаза %2</translation>
    </message>
    <message>
        <source>%1, component %2</source>
        <translation>%1, компонент %2</translation>
    </message>
    <message>
        <source>%1 is %2; it is the %3 of one of the states</source>
        <translation>%1 — %2; значение должно совпадать с %3 одного из состояний</translation>
    </message>
    <message>
        <source>%1 is no phase of the file</source>
        <translation>%1 — не фаза этого файла</translation>
    </message>
    <message>
        <source>%1 is no component of the file</source>
        <translation>%1 — не компонент этого файла</translation>
    </message>
    <message>
        <source>%1; give %2 for every phase</source>
        <translation>%1; задайте %2 для каждой фазы</translation>
    </message>
    <message>
        <source>%1; give %2 for every component</source>
        <translation>%1; задайте %2 для каждого компонента</translation>
    </message>
    <message>
        <source>%1: %2 is %3; this program reads %4</source>
        <translation>%1: %2 — %3; программа читает %4</translation>
    </message>
    <message>
        <source>a malformed subscript &quot;%1&quot; at character %2</source>
        <translation>неверный индекс &quot;%1&quot; в позиции %2</translation>
    </message>
    <message>
        <source>a subscript of %1 at character %2</source>
        <translation>индекс %1 в позиции %2</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>имя пустое</translation>
    </message>
    <message>
        <source>%1 at character 1; a formula starts with an element symbol or &quot;(&quot;</source>
        <translation>%1 в позиции 1; формула начинается с символа элемента или &quot;(&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at character %2 is not an element symbol</source>
        <translation>&quot;%1&quot; в позиции %2 — не символ элемента</translation>
    </message>
    <message>
        <source>%1 has no standard atomic weight</source>
        <translation>у %1 нет стандартной атомной массы</translation>
    </message>
    <message>
        <source>&quot;)&quot; at character %1 closes no group</source>
        <translation>&quot;)&quot; в позиции %1 не закрывает ни одной группы</translation>
    </message>
    <message>
        <source>an empty group at character %1</source>
        <translation>пустая группа в позиции %1</translation>
    </message>
    <message>
        <source>a number at character %1 follows no element or group</source>
        <translation>число в позиции %1 не стоит после элемента или группы</translation>
    </message>
    <message>
        <source>%1 at character %2 is not part of a formula</source>
        <translation>%1 в позиции %2 не может входить в формулу</translation>
    </message>
    <message>
        <source>&quot;(&quot; at character %1 is not closed</source>
        <translation>&quot;(&quot; в позиции %1 не закрыта</translation>
    </message>
    <message>
        <source>the subscripts are too large</source>
        <translation>индексы слишком велики</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at character %2 spells no element symbols</source>
        <translation>&quot;%1&quot; в позиции %2 не складывается из символов элементов</translation>
    </message>
    <message>
        <source>the capitals read as %1 or as %2; spell the formula in mixed case (%1 or %2)</source>
        <translation>заглавные буквы читаются как %1 или как %2; запишите формулу с учётом регистра (%1 или %2)</translation>
    </message>
    <message>
        <source>the name holds a control character (U+%1)</source>
        <translation>имя содержит управляющий символ (U+%1)</translation>
    </message>
    <message>
        <source>the name %1 has %2 characters; a name holds at most %3</source>
        <translation>длина имени %1 — %2 симв.; имя содержит не более %3 симв.</translation>
    </message>
    <message>
        <source>line %1: the file holds %2 pressures (%3 %4) at %5 °C (lines %6); a series is by temperature: choose one pressure with %7 (in %4)</source>
        <translation>строка %1: давлений в файле при %5 °C: %2 (%3 %4; строки %6); серия строится по температуре: выберите одно давление параметром %7 (в %4)</translation>
    </message>
    <message>
        <source>line %1: %2 °C occurs at %3 points (lines %4); a series holds each temperature once</source>
        <translation>строка %1: %2 °C встречается в нескольких точках (%3; строки %4); в серии каждая температура бывает один раз</translation>
    </message>
    <message>
        <source>line %1: %2 °C occurs at %3 points (lines %4) at the same pressure (%5 %6); a series holds each temperature once</source>
        <translation>строка %1: %2 °C встречается в нескольких точках (%3; строки %4) при одном и том же давлении (%5 %6); в серии каждая температура бывает один раз</translation>
    </message>
    <message>
        <source>the file gives no pressure, so none can be chosen (%1 asked for)</source>
        <translation>в файле нет давления, выбрать его нельзя (запрошено %1)</translation>
    </message>
    <message>
        <source>no point at %1 %2; the file holds %3 %2</source>
        <translation>нет точек при %1 %2; в файле есть давления %3 %2</translation>
    </message>
    <message>
        <source>%1 point(s) without a phase whose amount is given</source>
        <translation>точек без фазы с заданным количеством: %1</translation>
    </message>
    <message>
        <source>no point holds a phase whose amount is given</source>
        <translation>ни в одной точке нет фазы с заданным количеством</translation>
    </message>
    <message>
        <source>line %1: a %2th temperature; a series holds at most %3 temperatures</source>
        <translation>строка %1: %2-я температура; серия содержит не более %3 температур</translation>
    </message>
    <message>
        <source>line %1: %2 is found %3 times at this point and its second would be named %4, which the file gives to another phase</source>
        <translation>строка %1: %2 встречается в этой точке в %3-й раз; вторая такая фаза получила бы имя %4, которое в файле носит другая фаза</translation>
    </message>
    <message>
        <source>line %1: %2 is found %3 times at this point and its next would be named %4, which the file gives to another phase</source>
        <translation>строка %1: %2 встречается в этой точке в %3-й раз; очередная такая фаза получила бы имя %4, которое в файле носит другая фаза</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>line %1: a 17th phase %2; a series holds at most %3 phases</source>
        <translation>строка %1: 17-я фаза %2; серия содержит не более %3 фаз</translation>
    </message>
    <message>
        <source>%1: %2; export the phases&apos; amounts in mass as well</source>
        <translation>%1: %2; экспортируйте также количества фаз по массе</translation>
    </message>
    <message>
        <source>%1: %2; export the phases&apos; amounts in moles as well</source>
        <translation>%1: %2; экспортируйте также количества фаз в молях</translation>
    </message>
    <message>
        <source>%1: %2; export the compositions in mass per cent as well</source>
        <translation>%1: %2; экспортируйте также составы в масс.%</translation>
    </message>
    <message>
        <source>%1: %2; export the compositions in mole per cent as well</source>
        <translation>%1: %2; экспортируйте также составы в мол.%</translation>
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
        <source>line %1, column %2: a quote inside a cell that does not start with one</source>
        <translation>строка %1, столбец %2: кавычка внутри ячейки, которая не начинается с кавычки</translation>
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
        <source>the header cell is empty</source>
        <translation>ячейка заголовка пуста</translation>
    </message>
    <message>
        <source>column %1 is given twice (columns %2 and %3)</source>
        <translation>столбец %1 задан дважды (столбцы %2 и %3)</translation>
    </message>
    <message>
        <source>column %1 names no oxide</source>
        <translation>столбец %1 не называет оксид</translation>
    </message>
    <message>
        <source>a 17th oxide %1; a series holds at most %2 components</source>
        <translation>17-й оксид %1; серия содержит не более %2 компонентов</translation>
    </message>
    <message>
        <source>line %1, column %2 (header %3)</source>
        <translation>строка %1, столбец %2 (заголовок %3)</translation>
    </message>
    <message>
        <source>no column %1</source>
        <translation>нет столбца %1</translation>
    </message>
    <message>
        <source>no column %1 or %2</source>
        <translation>нет столбца %1 или %2</translation>
    </message>
    <message>
        <source>no oxide column (such as %1 or %2)</source>
        <translation>нет столбцов оксидов (например, %1 или %2)</translation>
    </message>
    <message>
        <source>oxide %1 is given in %2 but not in %3; every oxide is given in the same bases</source>
        <translation>оксид %1 задан в %2, но не в %3; все оксиды задаются в одних и тех же единицах</translation>
    </message>
    <message>
        <source>line %1: the row has %2 cells; the header names %3 columns</source>
        <translation>строка %1: ячеек в строке — %2, а столбцов в заголовке — %3</translation>
    </message>
    <message>
        <source>the phase&apos;s name is empty</source>
        <translation>имя фазы пустое</translation>
    </message>
    <message>
        <source>the point&apos;s number is empty</source>
        <translation>номер точки пуст</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 — не число</translation>
    </message>
    <message>
        <source>the temperature is missing</source>
        <translation>нет температуры</translation>
    </message>
    <message>
        <source>%1 is out of range; a temperature lies from %2 to %3 °C</source>
        <translation>%1 вне допустимых пределов; температура лежит от %2 до %3 °C</translation>
    </message>
    <message>
        <source>%1 is out of range; a share lies from 0 to 100 (per cent)</source>
        <translation>%1 вне допустимых пределов; доля лежит от 0 до 100 (%)</translation>
    </message>
    <message>
        <source>point %1 is at %2 °C on line %3 and at %4 °C here; a point has one temperature</source>
        <translation>точка %1 в строке %3 имеет %2 °C, а здесь %4 °C; у точки одна температура</translation>
    </message>
    <message>
        <source>point %1 is at another pressure on line %2; a point has one pressure</source>
        <translation>точка %1 в строке %2 имеет другое давление; у точки одно давление</translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB (%2 bytes)</source>
        <translation>файл больше %1 МиБ (%2 байт)</translation>
    </message>
    <message>
        <source>line %1: not UTF-8 text (byte 0x%2)</source>
        <translation>строка %1: текст не в UTF-8 (байт 0x%2)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>line %1: no rows below the header</source>
        <translation>строка %1: под заголовком нет строк</translation>
    </message>
    <message>
        <source>mol% and wt%</source>
        <translation>mol% и wt%</translation>
    </message>
    <message>
        <source>%1 system row(s) (the whole system, not a phase)</source>
        <translation>строк «system» (вся система, а не фаза): %1</translation>
    </message>
    <message>
        <source>%1 property column(s) (density, moduli, activities …)</source>
        <translation>столбцов свойств (плотность, модули, активности …): %1</translation>
    </message>
    <message>
        <source>%1 phase row(s) whose amount is missing</source>
        <translation>строк фаз без количества: %1</translation>
    </message>
    <message>
        <source>%1 is out of range; a temperature lies from 0.15 to 10273.15 K</source>
        <translation>%1 вне допустимых пределов; температура лежит от 0.15 до 10273.15 К</translation>
    </message>
    <message>
        <source>column %1: %2</source>
        <translation>столбец %1: %2</translation>
    </message>
    <message>
        <source>column %1: a 17th phase %2; a series holds at most %3 phases</source>
        <translation>столбец %1: 17-я фаза %2; серия содержит не более %3 фаз</translation>
    </message>
    <message>
        <source>no phase column</source>
        <translation>нет столбцов фаз</translation>
    </message>
    <message>
        <source>%1 is out of range; an amount is 0 or more</source>
        <translation>%1 вне допустимых пределов; количество не может быть меньше 0</translation>
    </message>
    <message>
        <source>no row at %1 bar</source>
        <translation>нет строк при %1 бар</translation>
    </message>
    <message>
        <source>a %1th temperature; a series holds at most %2 temperatures</source>
        <translation>%1-я температура; серия содержит не более %2 температур</translation>
    </message>
    <message>
        <source>not stated (Perple_X&apos;s proportions option)</source>
        <translation>не указана (параметр proportions в Perple_X)</translation>
    </message>
    <message>
        <source>the amounts are by volume (%1), which the viewer does not show; set WERAMI&apos;s proportions option to wt or mol</source>
        <translation>количества заданы по объёму (%1), а программа их не показывает; установите параметр proportions в WERAMI на wt или mol</translation>
    </message>
    <message>
        <source>no phase has an amount at any temperature</source>
        <translation>ни при одной температуре ни у одной фазы нет количества</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>column %1: a 17th component %2; a series holds at most %3 components</source>
        <translation>столбец %1: 17-й компонент %2; серия содержит не более %3 компонентов</translation>
    </message>
    <message>
        <source>the phases&apos; amounts are given by volume only (%1); the viewer needs them by mass or moles: set Perple_X&apos;s proportions option to wt or mol</source>
        <translation>количества фаз заданы только по объёму (%1); программе нужны количества по массе или в молях: установите параметр proportions в Perple_X на wt или mol</translation>
    </message>
    <message>
        <source>no column of the phases&apos; amounts (%1, %2, %3 or %4)</source>
        <translation>нет столбца количеств фаз (%1, %2, %3 или %4)</translation>
    </message>
    <message>
        <source>no composition column (such as %1 or %2)</source>
        <translation>нет столбцов состава (например, %1 или %2)</translation>
    </message>
    <message>
        <source>component %1 is not given in every basis the others are</source>
        <translation>компонент %1 задан не во всех единицах, в которых заданы остальные</translation>
    </message>
    <message>
        <source>node %1 is at another temperature or pressure on line %2; a node has one of each</source>
        <translation>узел %1 в строке %2 имеет другую температуру или давление; у узла одна температура и одно давление</translation>
    </message>
    <message>
        <source>%1 row(s) whose phase or amount is missing data</source>
        <translation>строк с фазой или количеством «Missing data»: %1</translation>
    </message>
    <message>
        <source>not UTF-8 text (byte 0x%1)</source>
        <translation>текст не в UTF-8 (байт 0x%1)</translation>
    </message>
    <message>
        <source>the first line is no revision tag (such as %1)</source>
        <translation>первая строка — не метка версии формата (например, %1)</translation>
    </message>
    <message>
        <source>the file ends inside its header (after the revision tag)</source>
        <translation>файл обрывается внутри заголовка (после метки версии формата)</translation>
    </message>
    <message>
        <source>the file ends inside its header (before number of independent variables)</source>
        <translation>файл обрывается внутри заголовка (перед числом независимых переменных)</translation>
    </message>
    <message>
        <source>%1 is no number of independent variables from %2 to %3</source>
        <translation>%1 — недопустимое число независимых переменных (допускается от %2 до %3)</translation>
    </message>
    <message>
        <source>the file ends inside its header (an independent variable)</source>
        <translation>файл обрывается внутри заголовка (на независимой переменной)</translation>
    </message>
    <message>
        <source>the minimum of %1 is no number</source>
        <translation>минимальное значение %1 — не число</translation>
    </message>
    <message>
        <source>the increment of %1 is no number</source>
        <translation>шаг по %1 — не число</translation>
    </message>
    <message>
        <source>the count of %1 is no number</source>
        <translation>количество узлов по %1 — не число</translation>
    </message>
    <message>
        <source>the file ends inside its header (before column count)</source>
        <translation>файл обрывается внутри заголовка (перед числом столбцов)</translation>
    </message>
    <message>
        <source>%1 is no column count from %2 to %3</source>
        <translation>%1 — недопустимое число столбцов (допускается от %2 до %3)</translation>
    </message>
    <message>
        <source>the file ends before its %1 column names</source>
        <translation>файл обрывается раньше имён столбцов (их должно быть %1)</translation>
    </message>
    <message>
        <source>%1 column names; the header says %2 columns</source>
        <translation>имён столбцов: %1, а в заголовке указано столбцов: %2</translation>
    </message>
    <message>
        <source>column %1 is given twice</source>
        <translation>столбец %1 задан дважды</translation>
    </message>
    <message>
        <source>the row has %1 values; the header names %2 columns</source>
        <translation>значений в строке — %1, а столбцов в заголовке — %2</translation>
    </message>
    <message>
        <source>no rows below the column names</source>
        <translation>под именами столбцов нет строк</translation>
    </message>
    <message>
        <source>the name holds a lone surrogate (\u%1), which is no character</source>
        <translation>имя содержит одиночный суррогат (\u%1), это не символ</translation>
    </message>
    <message>
        <source>the name has %1 characters; a name holds at most %2</source>
        <translation>длина имени — %1 симв.; имя содержит не более %2 симв.</translation>
    </message>
    <message>
        <source>the value is not a number</source>
        <translation>значение — не число</translation>
    </message>
    <message>
        <source>%1 is out of range; %2</source>
        <translation>%1 вне допустимых пределов; %2</translation>
    </message>
    <message>
        <source>%1 is missing; a phase with moles gives its make-up by element</source>
        <translation>нет %1; фаза с заданным числом молей задаёт состав по элементам</translation>
    </message>
    <message>
        <source>%1 is not an object</source>
        <translation>%1 — не объект</translation>
    </message>
    <message>
        <source>an element&apos;s entry is an object</source>
        <translation>запись элемента должна быть объектом</translation>
    </message>
    <message>
        <source>a mole fraction lies from 0 to 1</source>
        <translation>мольная доля лежит в пределах от 0 до 1</translation>
    </message>
    <message>
        <source>an amount is 0 or more moles</source>
        <translation>количество не может быть меньше 0 моль</translation>
    </message>
    <message>
        <source>the phase has moles but no element with a mole fraction above 0</source>
        <translation>у фазы есть моли, но нет элемента с мольной долей больше 0</translation>
    </message>
    <message>
        <source>the phase has moles but 0 moles of every element in it</source>
        <translation>у фазы есть моли, но каждого элемента в ней 0 моль</translation>
    </message>
    <message>
        <source>a temperature lies from %1 to %2 K</source>
        <translation>температура лежит в пределах от %1 до %2 К</translation>
    </message>
    <message>
        <source>the value is not an object of phases</source>
        <translation>значение — не объект с фазами</translation>
    </message>
    <message>
        <source>a phase&apos;s entry is an object</source>
        <translation>запись фазы должна быть объектом</translation>
    </message>
    <message>
        <source>a phase&apos;s amount is 0 or more moles</source>
        <translation>количество фазы не может быть меньше 0 моль</translation>
    </message>
    <message>
        <source>phase %1 is also a solution phase of this calculation</source>
        <translation>фаза %1 есть и среди фаз-растворов этого расчёта</translation>
    </message>
    <message>
        <source>no phase has an amount above 0 moles</source>
        <translation>ни у одной фазы количество не больше 0 моль</translation>
    </message>
    <message>
        <source>the phases&apos; moles add up beyond any number</source>
        <translation>сумма молей фаз не выражается числом</translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB</source>
        <translation>файл больше %1 МиБ</translation>
    </message>
    <message>
        <source>%1: the byte 0x%2 is not UTF-8</source>
        <translation>%1: байт 0x%2 — не UTF-8</translation>
    </message>
    <message>
        <source>%1: broken JSON: %2</source>
        <translation>%1: ошибка в JSON: %2</translation>
    </message>
    <message>
        <source>the file holds no JSON object of calculations</source>
        <translation>в файле нет JSON-объекта с расчётами</translation>
    </message>
    <message>
        <source>a file with %1 is a phase-composition file, not Thermochimica&apos;s output</source>
        <translation>файл с %1 — файл фазового состава, а не вывод Thermochimica</translation>
    </message>
    <message>
        <source>a key at the top is a calculation&apos;s number (1, 2, 3 ...)</source>
        <translation>ключ верхнего уровня — номер расчёта (1, 2, 3 ...)</translation>
    </message>
    <message>
        <source>a calculation is an object</source>
        <translation>расчёт должен быть объектом</translation>
    </message>
    <message>
        <source>the file holds no calculation that succeeded</source>
        <translation>в файле нет ни одного успешного расчёта</translation>
    </message>
    <message>
        <source>the file holds %1 calculations; a series holds at most %2 temperatures</source>
        <translation>расчётов в файле: %1; серия содержит не более %2 температур</translation>
    </message>
    <message>
        <source>%1 K is the temperature of calculation %2 too; a series holds one state per temperature</source>
        <translation>%1 К — это также температура расчёта %2; в серии на каждую температуру одно состояние</translation>
    </message>
    <message>
        <source>a %1th phase; a series holds at most %2 phases</source>
        <translation>%1-я фаза; серия содержит не более %2 фаз</translation>
    </message>
    <message>
        <source>a %1th element in the phase; a phase holds at most %2 components</source>
        <translation>%1-й элемент в фазе; фаза содержит не более %2 компонентов</translation>
    </message>
    <message>
        <source>element %1 is no chemical formula (%2), so the mass shares cannot be computed</source>
        <translation>элемент %1 не является химической формулой (%2), поэтому массовые доли вычислить нельзя</translation>
    </message>
    <message>
        <source>the phases&apos; masses are too large</source>
        <translation>массы фаз слишком велики</translation>
    </message>
    <message>
        <source>pressure %1 atm</source>
        <translation>давление %1 атм</translation>
    </message>
    <message>
        <source>the phase&apos;s name has %1 characters; a name holds at most %2</source>
        <translation>длина имени фазы — %1 симв.; имя содержит не более %2 симв.</translation>
    </message>
    <message>
        <source>the table is larger than %1 MiB</source>
        <translation>таблица больше %1 МиБ</translation>
    </message>
    <message>
        <source>line %1: the byte 0x%2 is not UTF-8</source>
        <translation>строка %1: байт 0x%2 — не UTF-8</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <source>%1, column %2</source>
        <translation>%1, столбец %2</translation>
    </message>
    <message>
        <source>%1: the first column is %2; it must be %3, the temperature in kelvin, for a series over temperature</source>
        <translation>%1: первый столбец — %2; для серии по температуре это должен быть %3, температура в кельвинах</translation>
    </message>
    <message>
        <source>%1: column %2 is no phase&apos;s amount; only %3 columns are read</source>
        <translation>%1: столбец %2 — не количество фазы; читаются только столбцы %3</translation>
    </message>
    <message>
        <source>%1 (header %2): %3</source>
        <translation>%1 (заголовок %2): %3</translation>
    </message>
    <message>
        <source>%1: column %2 repeats column %3</source>
        <translation>%1: столбец %2 повторяет столбец %3</translation>
    </message>
    <message>
        <source>%1: the header names no %2 column</source>
        <translation>%1: в заголовке нет столбца %2</translation>
    </message>
    <message>
        <source>%1: the row has %2 cells; the header has %3</source>
        <translation>%1: ячеек в строке — %2, а в заголовке — %3</translation>
    </message>
    <message>
        <source>%1, column %2 (header %3)</source>
        <translation>%1, столбец %2 (заголовок %3)</translation>
    </message>
    <message>
        <source>%1: %2 is not a number</source>
        <translation>%1: %2 — не число</translation>
    </message>
    <message>
        <source>%1: %2 K is out of range; a temperature lies from %3 to %4 K</source>
        <translation>%1: %2 К вне допустимых пределов; температура лежит от %3 до %4 К</translation>
    </message>
    <message>
        <source>%1: %2 is out of range; a phase&apos;s amount is 0 or more moles</source>
        <translation>%1: %2 вне допустимых пределов; количество фазы не может быть меньше 0 моль</translation>
    </message>
    <message>
        <source>%1: no phase has an amount above 0 moles</source>
        <translation>%1: ни у одной фазы количество не больше 0 моль</translation>
    </message>
    <message>
        <source>%1: a %2th temperature; a series holds at most %3 temperatures</source>
        <translation>%1: %2-я температура; серия содержит не более %3 температур</translation>
    </message>
    <message>
        <source>the table has a header but no row</source>
        <translation>в таблице есть заголовок, но нет строк</translation>
    </message>
    <message>
        <source>%1 phases have an amount above 0; a series holds at most %2 phases</source>
        <translation>фаз с количеством больше 0: %1; серия содержит не более %2 фаз</translation>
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
        <source>line %1, column %2: a CR (carriage return) without an LF after it; lines end with LF or CRLF</source>
        <translation>строка %1, столбец %2: CR (возврат каретки) без LF после него; строки оканчиваются на LF или CRLF</translation>
    </message>
    <message>
        <source>line %1, column %2: the cell has more than %3 bytes; a cell holds a name of at most %4 characters or a number</source>
        <translation>строка %1, столбец %2: в ячейке больше %3 байт; ячейка содержит имя не длиннее %4 символов или число</translation>
    </message>
    <message>
        <source>the name has %1 characters; it holds at most %2</source>
        <translation>в имени %1 символов; допускается не больше %2</translation>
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
        <source>%1 is out of range; a fraction lies from 0 to 1</source>
        <translation>%1 вне допустимого; доля лежит от 0 до 1</translation>
    </message>
    <message>
        <source>%1 is out of range; a temperature lies from %2 to %3 K (%4 to %5 °C)</source>
        <translation>%1 вне допустимого; температура лежит от %2 до %3 K (от %4 до %5 °C)</translation>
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
        <source>line %1, column %2: a %3 column; a table has at most %4 (the temperature, the phase, an amount in each basis and %5 components in each basis)</source>
        <translation>строка %1, столбец %2: столбец под номером %3; в таблице не больше %4 (температура, фаза, количество в каждом базисе и %5 компонентов в каждом базисе)</translation>
    </message>
    <message>
        <source>line %1, column %2: a cell past the header&apos;s %3 columns</source>
        <translation>строка %1, столбец %2: ячейка за %3 столбцами заголовка</translation>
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
    <message>
        <source>at %1 °C the phases&apos; mol shares sum to %2 %</source>
        <translation>при %1 °C мольные доли фаз дают в сумме %2 %</translation>
    </message>
    <message>
        <source>at %1 °C the phases&apos; mass shares sum to %2 %</source>
        <translation>при %1 °C массовые доли фаз дают в сумме %2 %</translation>
    </message>
    <message>
        <source>at %1 °C the mol shares of the components of phase %2 sum to %3 %</source>
        <translation>при %1 °C мольные доли компонентов фазы %2 дают в сумме %3 %</translation>
    </message>
    <message>
        <source>at %1 °C the mass shares of the components of phase %2 sum to %3 %</source>
        <translation>при %1 °C массовые доли компонентов фазы %2 дают в сумме %3 %</translation>
    </message>
    <message>
        <source>at %1 °C the mass share of %2 in phase %3 differs by %4 points from the one the formulas give from the mol shares</source>
        <translation>при %1 °C массовая доля %2 в фазе %3 отличается на %4 пункта от той, что дают формулы по мольным долям</translation>
    </message>
    <message>
        <source>Shows the phase composition of a multicomponent system: the compiled-in data set, or the one in FILE.</source>
        <translation>Показывает фазовый состав многокомпонентной системы: встроенный набор данных или набор из файла FILE.</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Выводит эту справку.</translation>
    </message>
    <message>
        <source>Displays the version.</source>
        <translation>Выводит версию.</translation>
    </message>
    <message>
        <source>Writes the data set (FILE&apos;s, else the compiled-in one) to OUT as JSON with both bases filled, and exits.</source>
        <translation>Записывает набор данных (из файла FILE, иначе встроенный) в OUT как JSON с заполненными обоими базисами и завершается.</translation>
    </message>
    <message>
        <source>Checks that the data set (FILE&apos;s, else the compiled-in one) balances and exits: per state, the sums of the phases&apos; shares and of each phase&apos;s components, and how far given mass shares lie from those the formulas give. Exit status 0 when all lie within 0.5 percentage points (absolute), 1 when one does not, 2 when the file cannot be read.</source>
        <translation>Проверяет баланс набора данных (из файла FILE, иначе встроенного) и завершается: для каждого состояния суммы долей фаз и компонентов каждой фазы и отклонение заданных массовых долей от вычисленных по формулам. Код завершения 0, если всё в пределах 0,5 процентного пункта (абсолютно), 1, если нет, 2, если файл не прочитан.</translation>
    </message>
    <message>
        <source>Opens a series at its state of T °C.</source>
        <translation>Открывает серию на состоянии при T °C.</translation>
    </message>
    <message>
        <source>Compares with the series&apos; state of T °C.</source>
        <translation>Сравнивает с состоянием серии при T °C.</translation>
    </message>
    <message>
        <source>Reads a calculation program&apos;s export of several pressures at pressure P, in the file&apos;s own unit (kbar for MAGEMin, bar for Perple_X); FILE2 of --compare too.</source>
        <translation>Читает выгрузку расчётной программы с несколькими давлениями при давлении P в единицах самого файла (кбар для MAGEMin, бар для Perple_X); так же и FILE2 из --compare.</translation>
    </message>
    <message>
        <source>The language of the interface and of the messages: ru or en (default: the system&apos;s; Russian for Russian and the C locale, else English).</source>
        <translation>Язык интерфейса и сообщений: ru или en (по умолчанию системный: русский для русской локали и локали C, иначе английский).</translation>
    </message>
    <message>
        <source>Compares with the data set in FILE2 (another calculation): its state at the shown temperature gives the reference marks.</source>
        <translation>Сравнивает с набором данных из файла FILE2 (другой расчёт): его состояние при показанной температуре даёт опорные метки.</translation>
    </message>
    <message>
        <source>A phase composition data set: JSON, a CSV/TSV table, or a calculation program&apos;s export.</source>
        <translation>Набор данных о фазовом составе: JSON, таблица CSV/TSV или выгрузка расчётной программы.</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1 (см. --help)</translation>
    </message>
    <message>
        <source>one data file at most, not %1</source>
        <translation>не более одного файла данных, а не %1</translation>
    </message>
    <message>
        <source>--pressure chooses among the pressures of a data file: no FILE is given</source>
        <translation>--pressure выбирает среди давлений файла данных: FILE не задан</translation>
    </message>
    <message>
        <source>--check checks one data set and exits: no --write-data or --compare</source>
        <translation>--check проверяет один набор данных и завершается: без --write-data и --compare</translation>
    </message>
    <message>
        <source>--check checks every state: no --temperature or --reference</source>
        <translation>--check проверяет все состояния: без --temperature и --reference</translation>
    </message>
    <message>
        <source>the compiled-in data set</source>
        <translation>встроенный набор данных</translation>
    </message>
    <message>
        <source>--write-data writes one data set: no --compare</source>
        <translation>--write-data записывает один набор данных: без --compare</translation>
    </message>
    <message>
        <source>--write-data writes the whole data set: no --temperature or --reference</source>
        <translation>--write-data записывает набор данных целиком: без --temperature и --reference</translation>
    </message>
    <message>
        <source>%1 gives the phases&apos; amounts only, without their make-up, which the data-set file format does not hold: --write-data writes nothing</source>
        <translation>%1 даёт только количества фаз, без их состава, а формат файла набора данных такого не хранит: --write-data ничего не записывает</translation>
    </message>
    <message>
        <source>--compare takes the reference from FILE2: no --reference</source>
        <translation>--compare берёт опорное состояние из FILE2: без --reference</translation>
    </message>
    <message>
        <source>wayland-0 (WAYLAND_DISPLAY is not set)</source>
        <translation>wayland-0 (WAYLAND_DISPLAY не задана)</translation>
    </message>
    <message>
        <source>no Wayland socket for %1 (XDG_RUNTIME_DIR is not set)</source>
        <translation>нет сокета Wayland для %1 (XDG_RUNTIME_DIR не задана)</translation>
    </message>
    <message>
        <source>the Wayland socket path for %1 is too long</source>
        <translation>путь к сокету Wayland для %1 слишком длинный</translation>
    </message>
    <message>
        <source>cannot make a socket: %1</source>
        <translation>не удаётся создать сокет: %1</translation>
    </message>
    <message>
        <source>no Wayland compositor answers at %1</source>
        <translation>композитор Wayland не отвечает на %1</translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY не задана</translation>
    </message>
    <message>
        <source>no X server answers at DISPLAY=%1</source>
        <translation>X-сервер не отвечает на DISPLAY=%1</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set)</source>
        <translation>нет дисплея (не заданы ни DISPLAY, ни WAYLAND_DISPLAY)</translation>
    </message>
    <message>
        <source>cannot open a window: %1.</source>
        <translation>не удаётся открыть окно: %1.</translation>
    </message>
    <message>
        <source>--lang must be one of %1, not &quot;%2&quot;</source>
        <translation>--lang должен быть одним из %1, а не «%2»</translation>
    </message>
    <message>
        <source>--pressure must be a number in the file&apos;s pressure unit, not &quot;%1&quot;</source>
        <translation>--pressure должно быть числом в единицах давления файла, а не «%1»</translation>
    </message>
    <message>
        <source>%1: a single data set, not a series over temperature: --temperature and --reference choose among a series&apos; temperatures</source>
        <translation>%1: отдельный набор данных, а не серия по температуре: --temperature и --reference выбирают среди температур серии</translation>
    </message>
    <message>
        <source>%1 must be a temperature in °C, not &quot;%2&quot;</source>
        <translation>%1 должен быть температурой в °C, а не «%2»</translation>
    </message>
    <message>
        <source>%1: no state at %2 °C; the temperatures are %3 °C</source>
        <translation>%1: нет состояния при %2 °C; температуры: %3 °C</translation>
    </message>
    <message>
        <source>&quot;%1&quot; reads as no formula: %2</source>
        <translation>«%1» не читается как формула: %2</translation>
    </message>
    <message>
        <source>%1: shares given in mol and in mass</source>
        <translation>%1: доли заданы в мольном и массовом базисах</translation>
    </message>
    <message>
        <source>%1: shares given in mol (mass from the formulas)</source>
        <translation>%1: доли заданы в мольном базисе (массовые — по формулам)</translation>
    </message>
    <message>
        <source>%1: shares given in mass (mol from the formulas)</source>
        <translation>%1: доли заданы в массовом базисе (мольные — по формулам)</translation>
    </message>
    <message>
        <source>%1: the components&apos; shares sum to %2 mol%, %3 mass%</source>
        <translation>%1: сумма долей компонентов %2 мол.%, %3 масс.%</translation>
    </message>
    <message>
        <source>%1: the components&apos; shares sum to %2 mol%, %3 mass%; their mass shares lie up to %4 percentage points from the formulas&apos; (%5)</source>
        <translation>%1: сумма долей компонентов %2 мол.%, %3 масс.%; их массовые доли отклоняются от вычисленных по формулам не более чем на %4 процентного пункта (%5)</translation>
    </message>
    <message>
        <source>%1: the components&apos; shares sum to %2 mol%, %3 mass%; their mass shares are not compared with the formulas (%4)</source>
        <translation>%1: сумма долей компонентов %2 мол.%, %3 масс.%; их массовые доли не сравниваются с формулами (%4)</translation>
    </message>
    <message>
        <source>%1: balanced within %2 percentage points</source>
        <translation>%1: баланс сходится в пределах %2 процентного пункта</translation>
    </message>
    <message>
        <source>%1: faults beyond %2 percentage points (%3):</source>
        <translation>%1: нарушения баланса больше %2 процентного пункта (%3):</translation>
    </message>
    <message>
        <source>Saves a picture of the phase viewer&apos;s main window.</source>
        <translation>Сохраняет изображение главного окна просмотрщика фазового состава.</translation>
    </message>
    <message>
        <source>mol or mass (default mol).</source>
        <translation>mol или mass (по умолчанию mol).</translation>
    </message>
    <message>
        <source>Data set file: JSON, a CSV/TSV table or a calculation program&apos;s export (default: the compiled-in data set).</source>
        <translation>Файл набора данных: JSON, таблица CSV/TSV или выгрузка расчётной программы (по умолчанию встроенный набор данных).</translation>
    </message>
    <message>
        <source>Selected phase, 1 to the phase count (default 1).</source>
        <translation>Выбранная фаза, от 1 до числа фаз (по умолчанию 1).</translation>
    </message>
    <message>
        <source>The legend, on or off (default on).</source>
        <translation>Легенда, on или off (по умолчанию on).</translation>
    </message>
    <message>
        <source>Reference-value marks, on or off (default off).</source>
        <translation>Метки опорных значений, on или off (по умолчанию off).</translation>
    </message>
    <message>
        <source>Client size (default 772x565; a series&apos; window 180 pixels taller, 772x745, for its overview).</source>
        <translation>Размер клиентской области (по умолчанию 772x565; окно серии на 180 пикселей выше, 772x745, ради обзорной диаграммы).</translation>
    </message>
    <message>
        <source>File to write: .png, with --charts .png, .svg or .pdf (default viewer.png).</source>
        <translation>Записываемый файл: .png, с --charts .png, .svg или .pdf (по умолчанию viewer.png).</translation>
    </message>
    <message>
        <source>Shown state of a series, T in °C (default the highest).</source>
        <translation>Показываемое состояние серии, T в °C (по умолчанию наибольшая).</translation>
    </message>
    <message>
        <source>Reference state of a series, T in °C (default the file&apos;s).</source>
        <translation>Опорное состояние серии, T в °C (по умолчанию заданное в файле).</translation>
    </message>
    <message>
        <source>The language of the window and of the messages: ru or en (default: the system&apos;s; Russian for Russian and the C locale, else English).</source>
        <translation>Язык окна и сообщений: ru или en (по умолчанию системный: русский для русской локали и локали C, иначе английский).</translation>
    </message>
    <message>
        <source>Save the charts alone (a series&apos; overview too, below the bars); PNG, SVG or PDF by the output&apos;s extension.</source>
        <translation>Сохранить только диаграммы (у серии и обзорную, под столбчатыми); PNG, SVG или PDF по расширению выходного файла.</translation>
    </message>
    <message>
        <source>With --charts and PNG: device pixels per pixel (default 1).</source>
        <translation>С --charts и PNG: пикселей устройства на пиксель (по умолчанию 1).</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>лишний аргумент: %1</translation>
    </message>
    <message>
        <source>--unit must be mol or mass</source>
        <translation>--unit должен быть mol или mass</translation>
    </message>
    <message>
        <source>--pressure chooses among the pressures of a data file: no --data is given</source>
        <translation>--pressure выбирает среди давлений файла данных: --data не задан</translation>
    </message>
    <message>
        <source>--phase must be 1 to %1</source>
        <translation>--phase должен быть от 1 до %1</translation>
    </message>
    <message>
        <source>--legend must be on or off</source>
        <translation>--legend должен быть on или off</translation>
    </message>
    <message>
        <source>--marks must be on or off</source>
        <translation>--marks должен быть on или off</translation>
    </message>
    <message>
        <source>--size must be WxH, e.g. 772x565</source>
        <translation>--size должен быть ШxВ, например 772x565</translation>
    </message>
    <message>
        <source>--size %1x%2</source>
        <translation>--size %1x%2</translation>
    </message>
    <message>
        <source>--size %1x%2 at ratio %3</source>
        <translation>--size %1x%2 при коэффициенте %3</translation>
    </message>
    <message>
        <source>--scale must be a number from 0.1 to 16</source>
        <translation>--scale должен быть числом от 0.1 до 16</translation>
    </message>
    <message>
        <source>a name without extension</source>
        <translation>имя без расширения</translation>
    </message>
    <message>
        <source>.%1 files</source>
        <translation>файлы .%1</translation>
    </message>
    <message>
        <source>%1: cannot write %2; with --charts the output is %3</source>
        <translation>%1: нельзя записать %2; с --charts выходной файл — %3</translation>
    </message>
    <message>
        <source>%1: cannot write %2; without --charts the output is %3</source>
        <translation>%1: нельзя записать %2; без --charts выходной файл — %3</translation>
    </message>
    <message>
        <source>--scale applies to --charts with a .png output</source>
        <translation>--scale применяется к --charts с выходным файлом .png</translation>
    </message>
    <message>
        <source>the figure at --scale %1 (%2x%3)</source>
        <translation>рисунок при --scale %1 (%2x%3)</translation>
    </message>
    <message>
        <source>%1: the components&apos; shares sum to %2 mol%, %3 mass%; their mass shares are not compared with the formulas, the sums being off</source>
        <translation>%1: сумма долей компонентов %2 мол.%, %3 масс.%; их массовые доли не сравниваются с формулами, так как суммы не сходятся</translation>
    </message>
    <message>
        <source>at %1 °C: the phases&apos; shares sum to %2 mol%, %3 mass%</source>
        <translation>при %1 °C: сумма долей фаз %2 мол.%, %3 масс.%</translation>
    </message>
    <message>
        <source>at %1 °C: the phases&apos; shares sum to %2 mol%</source>
        <translation>при %1 °C: сумма долей фаз %2 мол.%</translation>
    </message>
    <message>
        <source>at %1 °C: the phases&apos; shares sum to %2 mass%</source>
        <translation>при %1 °C: сумма долей фаз %2 масс.%</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Аргументы:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Неизвестный параметр «%1».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Неизвестные параметры: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Нет значения после «%1».</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Лишнее значение после «%1».</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[параметры]</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Выводит справку о параметрах командной строки.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Выводит справку, включая параметры Qt.</translation>
    </message>
</context>
</TS>
