<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>Lumerant 有新版本可用。单击此处进行安装。</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>安装</translation>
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
        <translation>正在下载更新...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>正在验证更新...</translation>
    </message>
</context>
</TS>
