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
