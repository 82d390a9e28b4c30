<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>Доступна новая версия Lumerant. Нажмите здесь, чтобы установить её.</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Lumerant</source>
        <translation>Lumerant</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Загрузка обновления...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>Проверка обновления...</translation>
    </message>
</context>
</TS>
