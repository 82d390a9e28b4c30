<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>Eine neue Version von Lumerant ist verfügbar. Klicken Sie hier, um sie zu installieren.</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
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
        <translation>Update wird heruntergeladen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>Update wird geprüft...</translation>
    </message>
</context>
</TS>
