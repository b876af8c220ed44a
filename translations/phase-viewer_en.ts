<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>CompositionData</name>
    <message>
        <source>Соотношение фаз при T=1200C</source>
        <translation>Phase proportions at T=1200C</translation>
    </message>
</context>
<context>
    <name>DataSetText</name>
    <message>
        <source>мол.%</source>
        <translation>mol %</translation>
    </message>
    <message>
        <source>масс.%</source>
        <translation>mass %</translation>
    </message>
    <message>
        <source>мол.% при %1 C</source>
        <translation>mol % at %1 C</translation>
    </message>
    <message>
        <source>масс.% при %1 C</source>
        <translation>mass % at %1 C</translation>
    </message>
    <message>
        <source>Фаза</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Компонент (%1)</source>
        <translation>Component (%1)</translation>
    </message>
    <message>
        <source>мол.% (%1)</source>
        <translation>mol % (%1)</translation>
    </message>
    <message>
        <source>масс.% (%1)</source>
        <translation>mass % (%1)</translation>
    </message>
    <message>
        <source>мол.% при %1 C (%2)</source>
        <translation>mol % at %1 C (%2)</translation>
    </message>
    <message>
        <source>масс.% при %1 C (%2)</source>
        <translation>mass % at %1 C (%2)</translation>
    </message>
    <message>
        <source>показано</source>
        <translation>shown</translation>
    </message>
    <message>
        <source>сравнение</source>
        <translation>comparison</translation>
    </message>
</context>
<context>
    <name>SeriesView</name>
    <message>
        <source>Соотношение фаз при T=%1C</source>
        <translation>Phase proportions at T=%1C</translation>
    </message>
    <message>
        <source>мол.%</source>
        <translation>mol %</translation>
    </message>
    <message>
        <source>масс.%</source>
        <translation>mass %</translation>
    </message>
</context>
<context>
    <name>TDataSetController</name>
    <message>
        <source>Открыть набор данных</source>
        <translation>Open a data set</translation>
    </message>
    <message>
        <source>Сравнить с набором данных</source>
        <translation>Compare with a data set</translation>
    </message>
    <message>
        <source>сравнение</source>
        <translation>comparison</translation>
    </message>
    <message>
        <source>Чтение…</source>
        <translation>Reading…</translation>
    </message>
    <message>
        <source>Наборы данных (*.json *.csv *.tsv *.tab *.phm *.txt);;Все файлы (*)</source>
        <translation>Data sets (*.json *.csv *.tsv *.tab *.phm *.txt);;All files (*)</translation>
    </message>
</context>
<context>
    <name>TFigureDialog</name>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save a figure</translation>
    </message>
    <message>
        <source>Диаграммы, PNG</source>
        <translation>Charts, PNG</translation>
    </message>
    <message>
        <source>Диаграммы, SVG (вектор)</source>
        <translation>Charts, SVG (vector)</translation>
    </message>
    <message>
        <source>Диаграммы, PDF (вектор)</source>
        <translation>Charts, PDF (vector)</translation>
    </message>
    <message>
        <source>Окно целиком, PNG</source>
        <translation>Whole window, PNG</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Разрешение и ширина</source>
        <translation>Resolution and width</translation>
    </message>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Обзор…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>Что:</source>
        <translation>What:</translation>
    </message>
    <message>
        <source>Файл:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG (*.svg)</source>
        <translation>SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>%1 × %2 пикселей</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>Не удалось напечатать диаграммы.</source>
        <translation>The charts could not be printed.</translation>
    </message>
    <message>
        <source>T = %1</source>
        <translation>T = %1</translation>
    </message>
    <message>
        <source>относительно T = %1</source>
        <translation>relative to T = %1</translation>
    </message>
    <message>
        <source>%1 × %2 пикселей: больше предела (%3 пикселей по стороне, %4 всего)</source>
        <translation>%1 × %2 pixels: past the limit (%3 pixels a side, %4 in all)</translation>
    </message>
    <message>
        <source>данные: %1</source>
        <translation>data: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Мольная доля в %</source>
        <translation>Mole fraction, %</translation>
    </message>
    <message>
        <source>Массовая доля в %</source>
        <translation>Mass fraction, %</translation>
    </message>
    <message>
        <source>Модуль отображения многокомпонентного фазового состава 1.7.8.3</source>
        <translation>Multicomponent Phase Composition Viewer 1.7.8.3</translation>
    </message>
    <message>
        <source>Концентрация</source>
        <translation>Concentration</translation>
    </message>
    <message>
        <source>мол.%</source>
        <translation>mol %</translation>
    </message>
    <message>
        <source>масс.%</source>
        <translation>mass %</translation>
    </message>
    <message>
        <source>Сценарий анимации</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Время задержки</source>
        <translation>Delay time</translation>
    </message>
    <message>
        <source>Химическая структура</source>
        <translation>Chemical structure</translation>
    </message>
    <message>
        <source>Представление</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Легенда</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Влияния</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>относительно T, C</source>
        <translation>relative to T, C</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Композиция из</source>
        <translation>Composition of</translation>
    </message>
    <message>
        <source>показать при T, C</source>
        <translation>shown at T, C</translation>
    </message>
    <message>
        <source>Composition Of </source>
        <translation>Composition Of </translation>
    </message>
    <message>
        <source>Фазы нет при T=%1C</source>
        <translation>No phase at T=%1C</translation>
    </message>
    <message>
        <source>Температура, °C</source>
        <translation>Temperature, °C</translation>
    </message>
    <message>
        <source>Доли фаз в зависимости от температуры</source>
        <translation>Phase shares against temperature</translation>
    </message>
    <message>
        <source>Обзор</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Линии</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Состав фазы</source>
        <translation>Phase make-up</translation>
    </message>
    <message>
        <source>сравнение</source>
        <translation>comparison</translation>
    </message>
    <message>
        <source>нет в %1</source>
        <translation>not in %1</translation>
    </message>
    <message>
        <source>нет при %1 C</source>
        <translation>absent at %1 C</translation>
    </message>
    <message>
        <source>вставка</source>
        <translation>paste</translation>
    </message>
    <message>
        <source>Доля в %, единица в файле не указана</source>
        <translation>Share in %, the file states no unit</translation>
    </message>
    <message>
        <source>Состава фазы в файле нет</source>
        <translation>The file gives no make-up of the phase</translation>
    </message>
    <message>
        <source>Мольных долей в файле нет</source>
        <translation>The file gives no mole shares</translation>
    </message>
    <message>
        <source>Массовых долей в файле нет</source>
        <translation>The file gives no mass shares</translation>
    </message>
    <message>
        <source>Баланс не сходится при %1 °C:</source>
        <translation>Does not balance at %1 °C:</translation>
    </message>
    <message>
        <source>Баланс не сходится:</source>
        <translation>Does not balance:</translation>
    </message>
    <message>
        <source>мольные доли фаз дают в сумме %1 %</source>
        <translation>the phases&apos; mol shares sum to %1 %</translation>
    </message>
    <message>
        <source>массовые доли фаз дают в сумме %1 %</source>
        <translation>the phases&apos; mass shares sum to %1 %</translation>
    </message>
    <message>
        <source>мольные доли компонентов фазы «%1» дают в сумме %2 %</source>
        <translation>the mol shares of the components of “%1” sum to %2 %</translation>
    </message>
    <message>
        <source>массовые доли компонентов фазы «%1» дают в сумме %2 %</source>
        <translation>the mass shares of the components of “%1” sum to %2 %</translation>
    </message>
    <message>
        <source>массовая доля %1 в фазе «%2» отличается от рассчитанной по формулам на %3 п.п.</source>
        <translation>the mass share of %1 in “%2” differs from the formulas&apos; by %3 points</translation>
    </message>
    <message>
        <source>%1, P=%2 %3</source>
        <translation>%1, P=%2 %3</translation>
    </message>
</context>
</TS>
