<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This program is protected by copyright. Copying or distributing it, or any part of it, without the written permission of its authors is not allowed and may be prosecuted.</source>
        <translation>Dieses Programm ist urheberrechtlich geschützt. Es ganz oder teilweise ohne schriftliche Erlaubnis seiner Urheber zu kopieren oder weiterzugeben ist nicht gestattet und kann strafrechtlich verfolgt werden.</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>AccessibleName</name>
    <message>
        <source>Page picture</source>
        <translation>Seitenbild</translation>
    </message>
    <message>
        <source>Title picture</source>
        <translation>Titelbild</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>Attachments</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <source>Choose a date</source>
        <translation>Datum wählen</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>Enter a number from %1 to %2.</source>
        <translation>Zahl von %1 bis %2 eingeben.</translation>
    </message>
    <message>
        <source>Enter a number of at least %1.</source>
        <translation>Zahl von mindestens %1 eingeben.</translation>
    </message>
    <message>
        <source>Enter a number of at most %2.</source>
        <translation>Zahl von höchstens %2 eingeben.</translation>
    </message>
    <message>
        <source>Enter a whole number from %1 to %2.</source>
        <translation>Ganze Zahl von %1 bis %2 eingeben.</translation>
    </message>
    <message>
        <source>Enter a whole number of at least %1.</source>
        <translation>Ganze Zahl von mindestens %1 eingeben.</translation>
    </message>
    <message>
        <source>Enter a whole number of at most %2.</source>
        <translation>Ganze Zahl von höchstens %2 eingeben.</translation>
    </message>
    <message>
        <source>Enter a date from %1 to %2.</source>
        <translation>Datum vom %1 bis zum %2 eingeben.</translation>
    </message>
    <message>
        <source>Enter a date on or after %1.</source>
        <translation>Datum am oder nach dem %1 eingeben.</translation>
    </message>
    <message>
        <source>Enter a date on or before %2.</source>
        <translation>Datum am oder vor dem %2 eingeben.</translation>
    </message>
    <message>
        <source>Enter a whole number such as 12.</source>
        <translation>Ganze Zahl eingeben, z. B. 12.</translation>
    </message>
    <message>
        <source>Enter a number such as %1.</source>
        <translation>Zahl eingeben, z. B. %1.</translation>
    </message>
    <message>
        <source>Enter a date such as 2027-01-31.</source>
        <translation>Datum eingeben, z. B. 2027-01-31.</translation>
    </message>
    <message>
        <source>Enter an e-mail address such as name@example.com.</source>
        <translation>E-Mail-Adresse eingeben, z. B. name@example.com.</translation>
    </message>
    <message>
        <source>Enter a phone number such as +44 20 7946 0018.</source>
        <translation>Telefonnummer eingeben, z. B. +44 20 7946 0018.</translation>
    </message>
    <message>
        <source>Enter the value in the form this field asks for.</source>
        <translation>Wert in der verlangten Form eingeben.</translation>
    </message>
    <message>
        <source>%1 is a required field.</source>
        <translation>%1 ist ein Pflichtfeld.</translation>
    </message>
    <message>
        <source>You must choose an option.</source>
        <translation>Bitte eine Möglichkeit auswählen.</translation>
    </message>
    <message>
        <source>You must tick at least one box.</source>
        <translation>Bitte mindestens ein Kästchen ankreuzen.</translation>
    </message>
    <message>
        <source>%1 is not a kind of file this field takes (%2).</source>
        <translation>%1: Erlaubt sind nur %2.</translation>
    </message>
    <message>
        <source>Attaching %1 was cancelled.</source>
        <translation>Das Anhängen von %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 would make the attachments larger than %2 in all.</source>
        <translation>Mit %1 wären die Anhänge über %2.</translation>
    </message>
    <message>
        <source>%1 could not be attached due to %2.</source>
        <translation>%1 konnte nicht angehängt werden. Grund: %2.</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Den Ordner %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>Quorvane form</source>
        <translation>Quorvane-Formular</translation>
    </message>
    <message>
        <source>Quorvane data</source>
        <translation>Quorvane-Daten</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Accepted files</source>
        <translation>Zulässige Dateien</translation>
    </message>
</context>
<context>
    <name>FileRefusal</name>
    <message>
        <source>a symbolic link at %1 (Quorvane does not write its working files through links)</source>
        <translation>eine symbolische Verknüpfung unter %1 (Quorvane schreibt seine Arbeitsdateien nicht über Verknüpfungen)</translation>
    </message>
    <message>
        <source>a file of another user at %1 (Quorvane does not write into other users&apos; files)</source>
        <translation>eine Datei eines anderen Benutzers unter %1 (Quorvane schreibt nicht in die Dateien anderer Benutzer)</translation>
    </message>
    <message>
        <source>a file of another user at %1, reached through the link %2 (Quorvane does not write into other users&apos; files)</source>
        <translation>eine Datei eines anderen Benutzers unter %1, erreicht über die Verknüpfung %2 (Quorvane schreibt nicht in die Dateien anderer Benutzer)</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Quorvane Help</source>
        <translation>Quorvane-Hilfe</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward &gt;</source>
        <translation>&amp;Vorwärts &gt;</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
</context>
<context>
    <name>Logon</name>
    <message>
        <source>Logon</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Password for %1 at %2:</source>
        <translation>Passwort für %1 bei %2:</translation>
    </message>
</context>
<context>
    <name>MailFailure</name>
    <message>
        <source>the mail server asks for a password, which only Send Outbox in the File menu or Send Now in the Outbox window asks for</source>
        <translation>Der Mailserver verlangt ein Passwort, nach dem nur Postausgang senden im Menü Datei oder Jetzt senden im Fenster Postausgang fragt</translation>
    </message>
    <message>
        <source>no mail server is given: the Server field is empty</source>
        <translation>Es ist kein Mailserver angegeben: Das Feld Server ist leer</translation>
    </message>
    <message>
        <source>a failed encryption</source>
        <translation>Die Verschlüsselung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>no encryption key for %1 in your keyring</source>
        <translation>Ihr Schlüsselbund enthält keinen Verschlüsselungsschlüssel für %1</translation>
    </message>
    <message>
        <source>the revoked encryption key of the form</source>
        <translation>Der Verschlüsselungsschlüssel des Formulars wurde widerrufen</translation>
    </message>
    <message>
        <source>the revoked encryption key for %1</source>
        <translation>Der Verschlüsselungsschlüssel für %1 wurde widerrufen</translation>
    </message>
    <message>
        <source>the expired encryption key of the form</source>
        <translation>Der Verschlüsselungsschlüssel des Formulars ist abgelaufen</translation>
    </message>
    <message>
        <source>the expired encryption key for %1</source>
        <translation>Der Verschlüsselungsschlüssel für %1 ist abgelaufen</translation>
    </message>
    <message>
        <source>an encryption key of the form that cannot encrypt</source>
        <translation>Der Schlüssel des Formulars kann nicht verschlüsseln</translation>
    </message>
    <message>
        <source>an encryption key for %1 that cannot encrypt</source>
        <translation>Der Schlüssel für %1 kann nicht verschlüsseln</translation>
    </message>
    <message>
        <source>an encryption key for the form that your keyring does not trust</source>
        <translation>Ihr Schlüsselbund vertraut dem Verschlüsselungsschlüssel des Formulars nicht</translation>
    </message>
    <message>
        <source>an encryption key for %1 that your keyring does not trust</source>
        <translation>Ihr Schlüsselbund vertraut dem Verschlüsselungsschlüssel für %1 nicht</translation>
    </message>
    <message>
        <source>an encryption recipient that is neither a key fingerprint nor a mail address</source>
        <translation>Ein Empfänger der Verschlüsselung ist weder ein Schlüssel-Fingerabdruck noch eine E-Mail-Adresse</translation>
    </message>
    <message>
        <source>an encryption key file outside the form&apos;s folder</source>
        <translation>Die Schlüsseldatei liegt außerhalb des Ordners des Formulars</translation>
    </message>
    <message>
        <source>an unreadable encryption key file of the form</source>
        <translation>Die Schlüsseldatei des Formulars kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>an encryption key file of the form that holds no public key</source>
        <translation>Die Schlüsseldatei des Formulars enthält keinen öffentlichen Schlüssel</translation>
    </message>
    <message>
        <source>encryption that this machine cannot do, as GPGME or gpg is missing</source>
        <translation>Auf diesem Rechner kann nicht verschlüsselt werden, da GPGME oder gpg fehlt</translation>
    </message>
    <message>
        <source>an error loading the mail module: the program&apos;s own folder cannot be told</source>
        <translation>Das Mailmodul konnte nicht geladen werden: Der Ordner des Programms ist nicht zu ermitteln</translation>
    </message>
    <message>
        <source>an error loading the mail module: %1 lacks %2</source>
        <translation>Das Mailmodul konnte nicht geladen werden: %2 fehlt in %1</translation>
    </message>
    <message>
        <source>an error loading the mail module: %1</source>
        <translation>Das Mailmodul konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>this mail transport cannot send stored messages</source>
        <translation>Mit dieser Versandart können gespeicherte Nachrichten nicht gesendet werden</translation>
    </message>
    <message>
        <source>the outbox %1 is not a folder</source>
        <translation>Der Postausgang %1 ist kein Ordner</translation>
    </message>
    <message>
        <source>the outbox folder could not be made</source>
        <translation>Der Ordner des Postausgangs konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>the form could not be written to the outbox folder</source>
        <translation>Das Formular konnte nicht in den Ordner des Postausgangs geschrieben werden</translation>
    </message>
    <message>
        <source>the sendmail program could not be started</source>
        <translation>Das Programm sendmail konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>the sendmail program %1 did not finish within %2 second</source>
        <translation>Das Programm sendmail %1 ist nicht innerhalb von %2 Sekunde fertig geworden</translation>
    </message>
    <message>
        <source>the sendmail program %1 did not finish within %2 seconds</source>
        <translation>Das Programm sendmail %1 ist nicht innerhalb von %2 Sekunden fertig geworden</translation>
    </message>
    <message>
        <source>the sendmail program was ended by signal %1</source>
        <translation>Das Programm sendmail wurde durch das Signal %1 beendet</translation>
    </message>
    <message>
        <source>the sendmail program ended with status %1</source>
        <translation>Das Programm sendmail wurde mit dem Status %1 beendet</translation>
    </message>
    <message>
        <source>the sendmail program did not take the whole message</source>
        <translation>Das Programm sendmail hat nicht die ganze Nachricht angenommen</translation>
    </message>
    <message>
        <source>the mail server refused the connection</source>
        <translation>Der Mailserver hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>the mail connection could not be prepared</source>
        <translation>Die Verbindung zum Mailserver konnte nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>the mail server name %1 could not be found</source>
        <translation>Der Name des Mailservers %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the mail server %1 did not accept a connection</source>
        <translation>Der Mailserver %1 hat keine Verbindung angenommen</translation>
    </message>
    <message>
        <source>the mail server %1 does not offer an encrypted connection, and the form is not sent without one</source>
        <translation>Der Mailserver %1 bietet keine verschlüsselte Verbindung an, und ohne eine wird das Formular nicht gesendet</translation>
    </message>
    <message>
        <source>the certificate of the mail server %1 is not trusted</source>
        <translation>Dem Zertifikat des Mailservers %1 wird nicht vertraut</translation>
    </message>
    <message>
        <source>the certificate file named by CAFile in the Mail section could not be read</source>
        <translation>Die mit CAFile im Abschnitt Mail angegebene Zertifikatsdatei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the secure connection to the mail server %1 could not be set up</source>
        <translation>Die sichere Verbindung zum Mailserver %1 konnte nicht aufgebaut werden</translation>
    </message>
    <message>
        <source>the mail server %1 offers no way of logging in that the program can use</source>
        <translation>Der Mailserver %1 bietet keine Anmeldeart an, die das Programm verwenden kann</translation>
    </message>
    <message>
        <source>the mail server %1 closed the connection without an answer</source>
        <translation>Der Mailserver %1 hat die Verbindung ohne Antwort geschlossen</translation>
    </message>
    <message>
        <source>the connection to the mail server %1 was broken off</source>
        <translation>Die Verbindung zum Mailserver %1 ist abgebrochen</translation>
    </message>
    <message>
        <source>the program at %1 did not answer as a mail server does</source>
        <translation>Das Programm unter %1 hat nicht wie ein Mailserver geantwortet</translation>
    </message>
    <message>
        <source>the mail library libcurl on this system cannot send mail by SMTP</source>
        <translation>Die Mailbibliothek libcurl dieses Systems kann keine E-Mails über SMTP senden</translation>
    </message>
    <message>
        <source>the program ran out of memory</source>
        <translation>Dem Programm ist der Speicher ausgegangen</translation>
    </message>
    <message>
        <source>the form could not be handed to the mail server %1</source>
        <translation>Das Formular konnte nicht an den Mailserver %1 übergeben werden</translation>
    </message>
    <message>
        <source>no mail server is set up: the Mail section of the settings file has no Server</source>
        <translation>Es ist kein Mailserver eingerichtet: Der Abschnitt Mail der Einstellungsdatei enthält keinen Eintrag Server</translation>
    </message>
    <message>
        <source>the mail server %1 must be given as smtp://host or smtps://host</source>
        <translation>Der Mailserver %1 muss als smtp://host oder smtps://host angegeben werden</translation>
    </message>
    <message>
        <source>the mail security setting %1 is not known (only None is)</source>
        <translation>Die Sicherheitseinstellung %1 für E-Mail ist unbekannt (nur None ist bekannt)</translation>
    </message>
    <message>
        <source>the sender address %1 (From in the Mail section) is not one mail address</source>
        <translation>Die Absenderadresse %1 (From im Abschnitt Mail) ist nicht genau eine E-Mail-Adresse</translation>
    </message>
    <message>
        <source>the mail server refused the recipient</source>
        <translation>Der Mailserver hat den Empfänger abgelehnt</translation>
    </message>
    <message>
        <source>the mail server refused the sender</source>
        <translation>Der Mailserver hat den Absender abgelehnt</translation>
    </message>
    <message>
        <source>the mail server refused the message</source>
        <translation>Der Mailserver hat die Nachricht abgelehnt</translation>
    </message>
    <message>
        <source>a plain connection without encryption is only allowed to a mail relay on this machine, and %1 leads to %2</source>
        <translation>Eine Verbindung ohne Verschlüsselung ist nur zu einem Mail-Relay auf diesem Rechner erlaubt, aber %1 führt zu %2</translation>
    </message>
    <message>
        <source>the logon was cancelled</source>
        <translation>Die Anmeldung wurde abgebrochen</translation>
    </message>
    <message>
        <source>the mail library libcurl could not be loaded</source>
        <translation>Die Mailbibliothek libcurl konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>the mail server %1 did not answer within %2 second</source>
        <translation>Der Mailserver %1 hat nicht innerhalb von %2 Sekunde geantwortet</translation>
    </message>
    <message>
        <source>the mail server %1 did not answer within %2 seconds</source>
        <translation>Der Mailserver %1 hat nicht innerhalb von %2 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>the mail server refused the login</source>
        <translation>Der Mailserver hat die Anmeldung abgelehnt</translation>
    </message>
    <message>
        <source>Unknown recipient</source>
        <translation>Der Empfänger ist unbekannt</translation>
    </message>
    <message>
        <source>sending was cancelled</source>
        <translation>Das Senden wurde abgebrochen</translation>
    </message>
    <message>
        <source>the mail transport %1 is not known (Outbox, SMTP or Sendmail)</source>
        <translation>Die Versandart %1 ist unbekannt (Outbox, SMTP oder Sendmail)</translation>
    </message>
    <message>
        <source>the file could not be read: %1</source>
        <translation>Die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it may already have been delivered on %1, so it waits until you send it again</source>
        <translation>Es wurde am %1 vielleicht schon zugestellt und wartet daher, bis Sie es erneut senden</translation>
    </message>
    <message>
        <source>gpg gave no encrypted message</source>
        <translation>gpg hat keine verschlüsselte Nachricht geliefert</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;About %1...</source>
        <translation>Ü&amp;ber %1...</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Absenden</translation>
    </message>
    <message>
        <source>  Welcome to Quorvane!  Click Next to begin.</source>
        <translation>  Willkommen bei Quorvane!  Klicken Sie auf Weiter, um zu beginnen.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Fresh Form</source>
        <translation>&amp;Neues Formular</translation>
    </message>
    <message>
        <source>&amp;Open Form...</source>
        <translation>Formular ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Import Data...</source>
        <translation>Daten &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Export Data...</source>
        <translation>Daten &amp;exportieren...</translation>
    </message>
    <message>
        <source>Prefere&amp;nces...</source>
        <translation>Ein&amp;stellungen...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Sub&amp;mit</source>
        <translation>&amp;Absenden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Inhalt...</translation>
    </message>
    <message>
        <source>Sen&amp;d Outbox</source>
        <translation>&amp;Postausgang senden</translation>
    </message>
    <message>
        <source>&amp;Recover Entries...</source>
        <translation>Eingaben &amp;wiederherstellen...</translation>
    </message>
    <message>
        <source>This form has been sent to %1. To fill in a new one, choose Fresh Form (Ctrl+N) in the File menu.</source>
        <translation>Dieses Formular wurde an %1 gesendet. Um ein neues auszufüllen, wählen Sie im Menü Datei den Befehl Neues Formular (Strg+N).</translation>
    </message>
    <message>
        <source>This form has been saved in the Outbox folder. It will be sent when mail is set up (File menu, Send Outbox). To fill in a new one, choose Fresh Form (Ctrl+N).</source>
        <translation>Dieses Formular wurde im Ordner des Postausgangs gespeichert. Es wird gesendet, sobald die E-Mail eingerichtet ist (Menü Datei, Postausgang senden). Um ein neues auszufüllen, wählen Sie Neues Formular (Strg+N).</translation>
    </message>
    <message>
        <source>Check your form below: it is sent exactly as shown. Choose Edit to change a section, or Submit to send it.</source>
        <translation>Prüfen Sie Ihr Formular unten: Es wird genau so gesendet, wie es hier steht. Wählen Sie Bearbeiten, um einen Abschnitt zu ändern, oder Absenden, um es zu senden.</translation>
    </message>
    <message>
        <source>Form to be sent</source>
        <translation>Zu sendendes Formular</translation>
    </message>
    <message>
        <source>O&amp;utbox...</source>
        <translation>P&amp;ostausgang...</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>Hinzu&amp;fügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Sorry, but saving this file has failed due to %1.</source>
        <translation>Leider konnte diese Datei nicht gespeichert werden. Grund: %1.</translation>
    </message>
    <message>
        <source>This data file was saved from the form %1. Import it anyway?</source>
        <translation>Diese Datendatei wurde aus dem Formular %1 gespeichert. Trotzdem importieren?</translation>
    </message>
    <message>
        <source>Sorry, but this file failed to save due to %1.</source>
        <translation>Leider konnte diese Datei nicht gespeichert werden. Grund: %1.</translation>
    </message>
    <message>
        <source>Sorry, but the data file %1 cannot be read due to %2.</source>
        <translation>Leider kann die Datendatei %1 nicht gelesen werden. Grund: %2.</translation>
    </message>
    <message>
        <source>Sorry, but the data file %1 is empty.</source>
        <translation>Leider ist die Datendatei %1 leer.</translation>
    </message>
    <message>
        <source>Sorry, but %1 holds no Quorvane form data.</source>
        <translation>Leider enthält %1 keine Quorvane-Formulardaten.</translation>
    </message>
    <message>
        <source>Discard the entries of this form?</source>
        <translation>Die Eingaben in diesem Formular verwerfen?</translation>
    </message>
    <message>
        <source>Sorry, but the form %1 cannot be opened due to %2.</source>
        <translation>Leider kann das Formular %1 nicht geöffnet werden. Grund: %2.</translation>
    </message>
    <message>
        <source>Sorry, but %1 is not a Quorvane form script.</source>
        <translation>Leider ist %1 kein Quorvane-Formularskript.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Restore the entries of %1 from %2?</source>
        <translation>Die Eingaben im Formular %1 vom %2 wiederherstellen?</translation>
    </message>
    <message>
        <source>Sorry, but Quorvane cannot write in the folder %1 due to %2.  Entries cannot be stored there: they are kept only while Quorvane runs.</source>
        <translation>Leider kann Quorvane nicht in den Ordner %1 schreiben. Grund: %2.  Eingaben können dort nicht gespeichert werden: Sie bleiben nur erhalten, solange Quorvane läuft.</translation>
    </message>
    <message>
        <source>Entries from the last run could not be set aside for recovery because %1; they are kept in %2.</source>
        <translation>Die Eingaben der letzten Sitzung konnten nicht zur Wiederherstellung beiseitegelegt werden (%1); sie bleiben in %2.</translation>
    </message>
    <message>
        <source>Quorvane was not closed properly last time.</source>
        <translation>Quorvane wurde beim letzten Mal nicht ordnungsgemäß beendet.</translation>
    </message>
    <message>
        <source>Sorry, but the entries could not be restored due to %1.</source>
        <translation>Leider konnten die Eingaben nicht wiederhergestellt werden. Grund: %1.</translation>
    </message>
    <message>
        <source>There are no entries to recover.</source>
        <translation>Es gibt keine Eingaben zum Wiederherstellen.</translation>
    </message>
    <message>
        <source>Sorry, but this application&apos;s script is missing the %1 parameter.  Add it to the [Script] section of %2 to repair this installation.</source>
        <translation>Leider fehlt dem Skript dieser Anwendung der Parameter %1.  Ergänzen Sie ihn im Abschnitt [Script] von %2, um diese Installation zu reparieren.</translation>
    </message>
    <message>
        <source>Sorry, but this application&apos;s script is missing the %1 parameter.  Add it to the [Script] section of %2.</source>
        <translation>Leider fehlt dem Skript dieser Anwendung der Parameter %1.  Ergänzen Sie ihn im Abschnitt [Script] von %2.</translation>
    </message>
    <message>
        <source>Sorry, but this application&apos;s script file is missing the %1 parameter.  Add it to the [Script] section of %2 to repair this installation.</source>
        <translation>Leider fehlt der Skriptdatei dieser Anwendung der Parameter %1.  Ergänzen Sie ihn im Abschnitt [Script] von %2, um diese Installation zu reparieren.</translation>
    </message>
    <message>
        <source>Sorry, but this application&apos;s script file is missing the %1 parameter.  Add it to the [Script] section of %2.</source>
        <translation>Leider fehlt der Skriptdatei dieser Anwendung der Parameter %1.  Ergänzen Sie ihn im Abschnitt [Script] von %2.</translation>
    </message>
    <message>
        <source>Sorry, but this application is missing a script file.
%1 is missing or empty.
To restore the default, reinstall Quorvane or copy %2 to that place.</source>
        <translation>Leider fehlt dieser Anwendung eine Skriptdatei.
%1 fehlt oder ist leer.
Um den Ausgangszustand wiederherzustellen, installieren Sie Quorvane neu oder kopieren Sie %2 an diese Stelle.</translation>
    </message>
    <message>
        <source>Sorry, but this application is missing a script file.
%1 is missing or empty.
To restore the default, reinstall Quorvane.</source>
        <translation>Leider fehlt dieser Anwendung eine Skriptdatei.
%1 fehlt oder ist leer.
Um den Ausgangszustand wiederherzustellen, installieren Sie Quorvane neu.</translation>
    </message>
    <message>
        <source>This form has problems: run quorvane --check %1</source>
        <translation>Dieses Formular hat Fehler: Führen Sie quorvane --check %1 aus</translation>
    </message>
    <message>
        <source>Sorry, but this form transfer failed due to %1.</source>
        <translation>Leider ist das Senden dieses Formulars fehlgeschlagen. Grund: %1.</translation>
    </message>
    <message>
        <source>Sending was cancelled, so the form has not been sent.</source>
        <translation>Das Senden wurde abgebrochen, das Formular wurde also nicht gesendet.</translation>
    </message>
    <message>
        <source>The form &quot;%1&quot; may already have been delivered: on %2 the mail server had received all of it but did not confirm it. Send it again?</source>
        <translation>Das Formular „%1“ wurde vielleicht schon zugestellt: Am %2 hatte der Mailserver es vollständig erhalten, aber nicht bestätigt. Erneut senden?</translation>
    </message>
    <message>
        <source><byte value="xd"/>The mail server had received the whole form but did not confirm it, so it may have been delivered.</source>
        <translation><byte value="xd"/>Der Mailserver hatte das ganze Formular erhalten, aber nicht bestätigt; es wurde also vielleicht zugestellt.</translation>
    </message>
    <message>
        <source>The form could not be saved in the Outbox folder either, due to %1.</source>
        <translation>Das Formular konnte auch nicht im Ordner des Postausgangs gespeichert werden. Grund: %1.</translation>
    </message>
    <message>
        <source>The form has been saved in the Outbox folder (%1); Send Outbox in the File menu asks before sending it again.</source>
        <translation>Das Formular wurde im Ordner des Postausgangs (%1) gespeichert; Postausgang senden im Menü Datei fragt nach, bevor es erneut gesendet wird.</translation>
    </message>
    <message>
        <source>The form has been saved in the Outbox folder (%1) and can be sent later with Send Outbox in the File menu.</source>
        <translation>Das Formular wurde im Ordner des Postausgangs (%1) gespeichert und kann später mit Postausgang senden im Menü Datei gesendet werden.</translation>
    </message>
    <message>
        <source>This form is not complete. Submit it anyway?</source>
        <translation>Dieses Formular ist nicht vollständig. Trotzdem absenden?</translation>
    </message>
    <message>
        <source>This form has already been sent. Send it again?</source>
        <translation>Dieses Formular wurde bereits gesendet. Erneut senden?</translation>
    </message>
    <message>
        <source>Sending was cancelled after the mail server had received the whole form, so it may have been delivered.</source>
        <translation>Das Senden wurde abgebrochen, nachdem der Mailserver das ganze Formular erhalten hatte; es wurde also vielleicht zugestellt.</translation>
    </message>
    <message>
        <source>Sorry, but this form transfer failed due to %1 while sending to %2.<byte value="xd"/>You can likely remedy this situation by adding %2 to your personal addressbook instead of the global addresbook.</source>
        <translation>Leider ist das Senden dieses Formulars an %2 fehlgeschlagen. Grund: %1.<byte value="xd"/>Vermutlich hilft es, %2 in Ihr persönliches Adressbuch statt in das globale Adressbuch aufzunehmen.</translation>
    </message>
    <message>
        <source>The form for %1 has been saved in the Outbox folder (%2). It will be sent when mail is set up.</source>
        <translation>Das Formular für %1 wurde im Ordner des Postausgangs (%2) gespeichert. Es wird gesendet, sobald die E-Mail eingerichtet ist.</translation>
    </message>
    <message>
        <source>The message to the mail alias %1 has been sent successfully.</source>
        <translation>Die Nachricht an den Mail-Alias %1 wurde erfolgreich gesendet.</translation>
    </message>
    <message>
        <source>Printing has failed due to %1.</source>
        <translation>Das Drucken ist fehlgeschlagen. Grund: %1.</translation>
    </message>
    <message>
        <source>Printing was cancelled.</source>
        <translation>Das Drucken wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Sorry, but your entries could not be stored due to %1.  They are kept while Quorvane runs; export them to keep them longer.</source>
        <translation>Leider konnten Ihre Eingaben nicht gespeichert werden. Grund: %1.  Sie bleiben erhalten, solange Quorvane läuft; exportieren Sie sie, um sie länger aufzubewahren.</translation>
    </message>
    <message>
        <source>Sorry, but your entries could not be stored due to %1.</source>
        <translation>Leider konnten Ihre Eingaben nicht gespeichert werden. Grund: %1.</translation>
    </message>
    <message>
        <source>Cannot show the manual %1.</source>
        <translation>Das Handbuch %1 kann nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>File names and/or paths must be less than 255 characters.</source>
        <translation>Dateinamen und Pfade müssen kürzer als 255 Zeichen sein.</translation>
    </message>
    <message>
        <source>Your preferences could not be saved due to %1.</source>
        <translation>Ihre Einstellungen konnten nicht gespeichert werden. Grund: %1.</translation>
    </message>
    <message>
        <source>a form script</source>
        <translation>Formularskript</translation>
    </message>
    <message>
        <source>Mail is not set up, so the forms in the Outbox folder (%1) stay there. Set Transport=SMTP or Transport=Sendmail in the Mail section of QUORVANE.INI to send them.</source>
        <translation>Die E-Mail ist nicht eingerichtet, die Formulare im Ordner des Postausgangs (%1) bleiben also dort. Setzen Sie Transport=SMTP oder Transport=Sendmail im Abschnitt Mail von QUORVANE.INI, um sie zu senden.</translation>
    </message>
    <message>
        <source>The Outbox folder (%1) holds no forms waiting to be sent.</source>
        <translation>Im Ordner des Postausgangs (%1) warten keine Formulare darauf, gesendet zu werden.</translation>
    </message>
    <message>
        <source>Sending was cancelled, so no form was sent from the Outbox. The forms stay in the Outbox folder (%1).</source>
        <translation>Das Senden wurde abgebrochen, aus dem Postausgang wurde also kein Formular gesendet. Die Formulare bleiben im Ordner des Postausgangs (%1).</translation>
    </message>
    <message>
        <source>No form was sent from the Outbox, due to %1.</source>
        <translation>Aus dem Postausgang wurde kein Formular gesendet. Grund: %1.</translation>
    </message>
    <message>
        <source>it was sent, but could not be moved to %1: %2</source>
        <translation>es wurde gesendet, konnte aber nicht nach %1 verschoben werden: %2</translation>
    </message>
    <message>
        <source>%1 form has been sent from the Outbox.</source>
        <translation>%1 Formular wurde aus dem Postausgang gesendet.</translation>
    </message>
    <message>
        <source>%1 forms have been sent from the Outbox.</source>
        <translation>%1 Formulare wurden aus dem Postausgang gesendet.</translation>
    </message>
    <message>
        <source>Sending was cancelled.</source>
        <translation>Das Senden wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 form was not sent and stays in the Outbox folder (%2).</source>
        <translation>%1 Formular wurde nicht gesendet und bleibt im Ordner des Postausgangs (%2).</translation>
    </message>
    <message>
        <source>%1 forms were not sent and stay in the Outbox folder (%2).</source>
        <translation>%1 Formulare wurden nicht gesendet und bleiben im Ordner des Postausgangs (%2).</translation>
    </message>
    <message>
        <source>%1 form that may already have been delivered was not sent again and stays in the Outbox folder (%2).</source>
        <translation>%1 Formular, das vielleicht schon zugestellt wurde, wurde nicht erneut gesendet und bleibt im Ordner des Postausgangs (%2).</translation>
    </message>
    <message>
        <source>%1 forms that may already have been delivered were not sent again and stay in the Outbox folder (%2).</source>
        <translation>%1 Formulare, die vielleicht schon zugestellt wurden, wurden nicht erneut gesendet und bleiben im Ordner des Postausgangs (%2).</translation>
    </message>
    <message>
        <source>%1 form could not be sent and stays in the Outbox folder (%2). The first failed due to %3.</source>
        <translation>%1 Formular konnte nicht gesendet werden und bleibt im Ordner des Postausgangs (%2). Grund: %3.</translation>
    </message>
    <message>
        <source>%1 forms could not be sent and stay in the Outbox folder (%2). The first failed due to %3.</source>
        <translation>%1 Formulare konnten nicht gesendet werden und bleiben im Ordner des Postausgangs (%2). Beim ersten war der Grund: %3.</translation>
    </message>
    <message>
        <source>Sorry, but %1 is not %2.</source>
        <translation>Leider kommt %1 nicht als %2 in Frage.</translation>
    </message>
    <message>
        <source>Sorry, but %1 is too large to be %2.</source>
        <translation>Leider ist %1 zu groß für ein %2.</translation>
    </message>
    <message>
        <source>The form is no longer in the Outbox.</source>
        <translation>Das Formular ist nicht mehr im Postausgang.</translation>
    </message>
    <message>
        <source>The Outbox is being sent by another copy of Quorvane just now; try again in a moment.</source>
        <translation>Der Postausgang wird gerade von einer anderen Kopie von Quorvane gesendet; versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Sending was stopped, so the form stays in the Outbox.</source>
        <translation>Das Senden wurde angehalten, das Formular bleibt also im Postausgang.</translation>
    </message>
    <message>
        <source>The form could not be sent due to %1.</source>
        <translation>Das Formular konnte nicht gesendet werden. Grund: %1.</translation>
    </message>
    <message>
        <source>The form could not be read due to %1.</source>
        <translation>Das Formular konnte nicht gelesen werden. Grund: %1.</translation>
    </message>
    <message>
        <source>The form to %1 could not be sent due to %2.</source>
        <translation>Das Formular an %1 konnte nicht gesendet werden. Grund: %2.</translation>
    </message>
    <message>
        <source>The form to %1 has been sent.</source>
        <translation>Das Formular an %1 wurde gesendet.</translation>
    </message>
    <message>
        <source>This form has been sent already.</source>
        <translation>Dieses Formular wurde bereits gesendet.</translation>
    </message>
    <message>
        <source>A form is on its way already; send this one when it has gone.</source>
        <translation>Ein Formular ist bereits unterwegs; senden Sie dieses, wenn jenes gesendet ist.</translation>
    </message>
    <message>
        <source>Mail is not set up, so the form stays in the Outbox. Set Transport=SMTP or Transport=Sendmail in the Mail section of QUORVANE.INI to send it.</source>
        <translation>Die E-Mail ist nicht eingerichtet, das Formular bleibt also im Postausgang. Setzen Sie Transport=SMTP oder Transport=Sendmail im Abschnitt Mail von QUORVANE.INI, um es zu senden.</translation>
    </message>
    <message>
        <source>Sending the form to %1...</source>
        <translation>Das Formular wird an %1 gesendet...</translation>
    </message>
    <message>
        <source>The form could not be deleted due to %1.</source>
        <translation>Das Formular konnte nicht gelöscht werden. Grund: %1.</translation>
    </message>
    <message>
        <source>The form &quot;%1&quot; has been deleted.</source>
        <translation>Das Formular „%1“ wurde gelöscht.</translation>
    </message>
    <message>
        <source>Delete the sent form %1?</source>
        <translation>Das gesendete Formular %1 löschen?</translation>
    </message>
    <message>
        <source>Delete the form %1? It has not been sent and will be lost.</source>
        <translation>Das Formular %1 löschen? Es wurde nicht gesendet und geht verloren.</translation>
    </message>
    <message>
        <source>Sorry, but the attached files could not be saved in %1 due to %2.</source>
        <translation>Leider konnten die angehängten Dateien nicht in %1 gespeichert werden. Grund: %2.</translation>
    </message>
    <message>
        <source>Sorry, but the attached file %1 could not be saved in %2 due to %3.</source>
        <translation>Leider konnte die angehängte Datei %1 nicht in %2 gespeichert werden. Grund: %3.</translation>
    </message>
    <message>
        <source>These attached files were not found in %1 and must be attached again: %2.</source>
        <translation>Diese angehängten Dateien wurden in %1 nicht gefunden und müssen erneut angehängt werden: %2.</translation>
    </message>
    <message>
        <source>Sorry, but the attached file %1 could not be read due to %2.</source>
        <translation>Leider konnte die angehängte Datei %1 nicht gelesen werden. Grund: %2.</translation>
    </message>
    <message>
        <source>The connection test failed due to %1.</source>
        <translation>Der Verbindungstest ist fehlgeschlagen. Grund: %1.</translation>
    </message>
    <message>
        <source>The connection test was cancelled.</source>
        <translation>Der Verbindungstest wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The mail server %1 answered: %2. Nothing was sent.</source>
        <translation>Der Mailserver %1 hat geantwortet: %2. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The mail server %1 answered: %2. The login as %3 was accepted. Nothing was sent.</source>
        <translation>Der Mailserver %1 hat geantwortet: %2. Die Anmeldung als %3 wurde angenommen. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The mail program %1 is there and can be started. Nothing was sent.</source>
        <translation>Das Mailprogramm %1 ist vorhanden und kann gestartet werden. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Forms are kept in the Outbox folder; there is no connection to test.</source>
        <translation>Formulare werden im Ordner des Postausgangs aufbewahrt; es gibt keine Verbindung zu testen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; of %2</source>
        <translation>„%1“ vom %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; to %2</source>
        <translation>„%1“ an %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; to %2 of %3</source>
        <translation>„%1“ an %2 vom %3</translation>
    </message>
    <message>
        <source>no printer is available</source>
        <translation>Es ist kein Drucker verfügbar</translation>
    </message>
</context>
<context>
    <name>Outbox</name>
    <message>
        <source>Recipient</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Letzter Fehler</translation>
    </message>
    <message>
        <source>Outbox</source>
        <translation>Postausgang</translation>
    </message>
    <message>
        <source>&amp;Waiting to be sent:</source>
        <translation>&amp;Warten auf Versand:</translation>
    </message>
    <message>
        <source>Sen&amp;t:</source>
        <translation>Ge&amp;sendet:</translation>
    </message>
    <message>
        <source>Te&amp;xt of the form opened:</source>
        <translation>Te&amp;xt des geöffneten Formulars:</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>Warten auf Versand</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Text of the form opened</source>
        <translation>Text des geöffneten Formulars</translation>
    </message>
    <message>
        <source>What the Outbox window did</source>
        <translation>Was das Fenster Postausgang getan hat</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;Send Now</source>
        <translation>&amp;Jetzt senden</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Last error: %1</source>
        <translation>Letzter Fehler: %1</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Auto Data Fill</source>
        <translation>Automatisch ausfüllen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Find This Field</source>
        <translation>Feld suchen</translation>
    </message>
    <message>
        <source>Fill With This Value</source>
        <translation>Mit diesem Wert füllen</translation>
    </message>
    <message>
        <source>Default Font Size</source>
        <translation>Standardschriftgröße</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>T&amp;ransport:</source>
        <translation>&amp;Versand:</translation>
    </message>
    <message>
        <source>Outbox only</source>
        <translation>Nur Postausgang</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>P&amp;ort:</translation>
    </message>
    <message>
        <source>S&amp;ecurity:</source>
        <translation>Si&amp;cherheit:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>T&amp;imeout (s):</source>
        <translation>&amp;Zeitlimit (s):</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Benutzer:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>Abs&amp;ender:</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>the desktop&apos;s size</source>
        <translation>Größe des Desktops</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;Allgemein</translation>
    </message>
    <message>
        <source>&amp;Mail</source>
        <translation>E-&amp;Mail</translation>
    </message>
    <message>
        <source>Set by your administrator</source>
        <translation>Von Ihrem Administrator festgelegt</translation>
    </message>
    <message>
        <source>Set by your administrator: %1.</source>
        <translation>Von Ihrem Administrator festgelegt: %1.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>The timeout must be a whole number of seconds, 1 or more.</source>
        <translation>Das Zeitlimit muss eine ganze Zahl von Sekunden sein, mindestens 1.</translation>
    </message>
    <message>
        <source>The server is a host name such as mail.example.com; its port goes in Port.</source>
        <translation>Der Server ist ein Hostname wie mail.example.com; sein Port gehört in das Feld Port.</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>No printers are installed</source>
        <translation>Es sind keine Drucker installiert</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Progress...</source>
        <translation>Fortschritt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Saving form data...</source>
        <translation>Formulardaten werden gespeichert...</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <translation>Exportiert nach %1.</translation>
    </message>
    <message>
        <source>Opening form data...</source>
        <translation>Formulardaten werden geöffnet...</translation>
    </message>
    <message>
        <source>Checking the form...</source>
        <translation>Formular wird geprüft...</translation>
    </message>
    <message>
        <source>Reading Form Values...</source>
        <translation>Formularwerte werden gelesen...</translation>
    </message>
    <message>
        <source>Linking to your mail provider...</source>
        <translation>Verbindung zum Mailanbieter wird hergestellt...</translation>
    </message>
    <message>
        <source>Reformatting form for sending...</source>
        <translation>Formular wird zum Senden aufbereitet...</translation>
    </message>
    <message>
        <source>Sending form via email...</source>
        <translation>Formular wird per E-Mail gesendet...</translation>
    </message>
    <message>
        <source>Logging off...</source>
        <translation>Abmelden...</translation>
    </message>
    <message>
        <source>Sending job...</source>
        <translation>Auftrag wird gesendet...</translation>
    </message>
    <message>
        <source>Printed on %1.</source>
        <translation>Gedruckt auf %1.</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>1 field needs attention</source>
        <translation>1 Feld braucht Aufmerksamkeit</translation>
    </message>
    <message>
        <source>%1 fields need attention</source>
        <translation>%1 Felder brauchen Aufmerksamkeit</translation>
    </message>
    <message>
        <source>Review before sending</source>
        <translation>Vor dem Senden prüfen</translation>
    </message>
    <message>
        <source>Sending form %1 of %2...</source>
        <translation>Formular %1 von %2 wird gesendet...</translation>
    </message>
    <message>
        <source>Waiting for another copy of Quorvane to finish sending the Outbox...</source>
        <translation>Warten, bis eine andere Kopie von Quorvane den Postausgang gesendet hat...</translation>
    </message>
    <message>
        <source>1 form waiting in the Outbox</source>
        <translation>1 Formular wartet im Postausgang</translation>
    </message>
    <message>
        <source>%1 forms waiting in the Outbox</source>
        <translation>%1 Formulare warten im Postausgang</translation>
    </message>
    <message>
        <source>Testing the mail connection...</source>
        <translation>Die Mailverbindung wird getestet...</translation>
    </message>
    <message>
        <source>Attaching %1...</source>
        <translation>%1 wird angehängt...</translation>
    </message>
</context>
</TS>
