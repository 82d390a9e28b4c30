<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>A new version of Lumerant is available. Click here to install it.</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>Install</translation>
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
        <translation>Downloading update...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>Verifying update...</translation>
    </message>
</context>
</TS>
