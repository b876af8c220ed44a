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
</context>
</TS>
