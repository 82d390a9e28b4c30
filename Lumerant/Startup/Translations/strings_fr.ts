<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>Une nouvelle version de Lumerant est disponible. Cliquez ici pour l'installer.</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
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
        <translation>Téléchargement de la mise à jour...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>Vérification de la mise à jour...</translation>
    </message>
</context>
</TS>
