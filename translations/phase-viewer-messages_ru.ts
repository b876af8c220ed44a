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
</context>
</TS>
