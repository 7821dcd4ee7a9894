#include "services/modVerschluesseln.h"
#include "shell/tools/frmEmailSenden.h"
#include "shell/tools/frmGoogle.h"
#include "shell/tools/modEmail.h"
#include "test_tools_fixture.h"
#include "ui/Buttons.h"
#include "ui/TextBox.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMutex>
#include <QProcess>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <zip.h>

using namespace tarvik;
using shell::frmEmailSenden;
namespace mail = shell::modEmail;

namespace {

// A small SMTP server on 127.0.0.1 for one mail: it offers STARTTLS (with a certificate made
// for the test), accepts AUTH PLAIN and LOGIN only after it, and keeps what it received. It
// serves one connection in a thread of its own and stops by itself.
class SmtpTestServer {
public:
    explicit SmtpTestServer(const QString& certFile, const QString& keyFile)
    {
        QFile c(certFile);
        QFile k(keyFile);
        if (c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly)) {
            m_cert = QSslCertificate(c.readAll());
            m_key = QSslKey(k.readAll(), QSsl::Rsa);
        }
        std::atomic<int> port { -1 };
        m_thread = std::thread([this, &port] {
            // the accepted connection's descriptor goes straight to the TLS socket, so that no
            // second socket object holds it
            struct Annahme : QTcpServer {
                qintptr descriptor = -1;
                void incomingConnection(qintptr d) override { descriptor = d; }
            } server;
            port = server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
            if (port == 0 || !server.waitForNewConnection(20000) || server.descriptor < 0)
                return;
            QSslSocket socket;
            socket.setSocketDescriptor(server.descriptor);
            serve(socket);
        });
        while (port < 0)
            std::this_thread::yield();
        m_port = port;
    }
    ~SmtpTestServer()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    int port() const { return m_port; }
    // After the mail library returned: waits for the session's end and hands over what came.
    QByteArray data()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_data;
    }
    QStringList recipients()
    {
        data();
        return m_rcpt;
    }
    QString login()
    {
        data();
        return m_login;
    }
    bool tlsBeforeAuth()
    {
        data();
        return m_tlsBeforeAuth;
    }

private:
    static bool readLine(QSslSocket& s, QByteArray& line)
    {
        while (!s.canReadLine())
            if (!s.waitForReadyRead(20000))
                return false;
        line = s.readLine();
        return true;
    }
    static void send(QSslSocket& s, const QByteArray& text)
    {
        s.write(text);
        s.flush();
        s.waitForBytesWritten(5000);
    }

    void serve(QSslSocket& s)
    {
        send(s, "220 localhost ESMTP test\r\n");
        bool tls = false;
        QByteArray line;
        while (readLine(s, line)) {
            const QByteArray cmd = line.trimmed().toUpper();
            if (cmd.startsWith("EHLO") || cmd.startsWith("HELO")) {
                send(s,
                    tls ? "250-localhost\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 10000000\r\n"
                        : "250-localhost\r\n250-STARTTLS\r\n250 SIZE 10000000\r\n");
            } else if (cmd == "STARTTLS") {
                send(s, "220 ready\r\n");
                s.setLocalCertificate(m_cert);
                s.setPrivateKey(m_key);
                s.setPeerVerifyMode(QSslSocket::VerifyNone);
                s.startServerEncryption();
                if (!s.waitForEncrypted(20000))
                    return;
                tls = true;
            } else if (cmd.startsWith("AUTH PLAIN")) {
                QByteArray b64 = line.trimmed().mid(10).trimmed();
                if (b64.isEmpty()) {
                    send(s, "334 \r\n");
                    if (!readLine(s, b64))
                        return;
                    b64 = b64.trimmed();
                }
                const QList<QByteArray> teile = QByteArray::fromBase64(b64).split('\0');
                m_login = QString::fromUtf8(teile.value(1)) + u':' + QString::fromUtf8(teile.value(2));
                m_tlsBeforeAuth = tls;
                send(s, "235 ok\r\n");
            } else if (cmd.startsWith("AUTH LOGIN")) {
                QByteArray user;
                QByteArray pass;
                send(s, "334 VXNlcm5hbWU6\r\n");
                if (!readLine(s, user))
                    return;
                send(s, "334 UGFzc3dvcmQ6\r\n");
                if (!readLine(s, pass))
                    return;
                m_login = QString::fromUtf8(QByteArray::fromBase64(user.trimmed())) + u':'
                    + QString::fromUtf8(QByteArray::fromBase64(pass.trimmed()));
                m_tlsBeforeAuth = tls;
                send(s, "235 ok\r\n");
            } else if (cmd.startsWith("MAIL FROM")) {
                send(s, "250 ok\r\n");
            } else if (cmd.startsWith("RCPT TO")) {
                m_rcpt.append(QString::fromUtf8(line.trimmed().mid(8)));
                send(s, "250 ok\r\n");
            } else if (cmd == "DATA") {
                send(s, "354 go ahead\r\n");
                QByteArray data;
                while (readLine(s, line) && line != ".\r\n")
                    data += line.startsWith("..") ? line.mid(1) : line;
                m_data = data;
                send(s, "250 queued\r\n");
            } else if (cmd == "QUIT") {
                send(s, "221 bye\r\n");
                s.disconnectFromHost();
                return;
            } else {
                send(s, "502 unknown\r\n");
            }
        }
    }

    QSslCertificate m_cert;
    QSslKey m_key;
    std::thread m_thread;
    int m_port = 0;
    QByteArray m_data;
    QStringList m_rcpt;
    QString m_login;
    bool m_tlsBeforeAuth = false;
};

// The body of a MIME part (base64) by its Content-Type, from a received message.
QByteArray part(const QByteArray& message, const QByteArray& contentType)
{
    const qsizetype start = message.indexOf(QByteArray("Content-Type: " + contentType));
    if (start < 0)
        return {};
    const qsizetype body = message.indexOf("\r\n\r\n", start);
    qsizetype end = message.indexOf("\r\n--", body);
    if (end < 0)
        end = message.size();
    return QByteArray::fromBase64(message.mid(body + 4, end - body - 4).replace("\r\n", ""));
}

QByteArray header(const QByteArray& message, const QByteArray& name)
{
    const QByteArray kopf = message.left(message.indexOf("\r\n\r\n"));
    for (const QByteArray& line : kopf.split('\n'))
        if (line.startsWith(QByteArray(name + ": ")))
            return line.mid(name.size() + 2).trimmed();
    return {};
}

// The one file of a ZIP archive.
QByteArray unzip(const QByteArray& archive, QString* name)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &err);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_get_num_entries(z, 0) == 1 && zip_stat_index(z, 0, 0, &st) == 0) {
        *name = QString::fromUtf8(st.name);
        zip_file_t* f = zip_fopen_index(z, 0, 0);
        out.resize(qsizetype(st.size));
        zip_fread(f, out.data(), st.size);
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

class MailTest : public test::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        ASSERT_TRUE(certs.isValid());
        cert = certs.filePath(QStringLiteral("cert.pem"));
        key = certs.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1") });
        ASSERT_TRUE(openssl.waitForFinished(60000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    }

    void writeSettings(int port)
    {
        EXPECT_TRUE(services::modVerschluesseln::SchluesselAnlegen(session.strProgrammPfad));
        QSettings ini(QDir(folder.path()).filePath(QStringLiteral("Initialisierung/Mail.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Mail/Server"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("Mail/Port"), port);
        ini.setValue(QStringLiteral("Mail/Konto"), QStringLiteral("kontakt@tarvik.example"));
        ini.setValue(QStringLiteral("Mail/Kennwort"),
            services::modVerschluesseln::Verschluesseln(session, QStringLiteral("Mail-Geheim 1")));
        ini.setValue(QStringLiteral("Mail/Support"), QStringLiteral("support@tarvik.example"));
        ini.setValue(QStringLiteral("Mail/Zertifikate"), cert);
    }

    std::unique_ptr<frmEmailSenden> open()
    {
        auto w = std::make_unique<frmEmailSenden>(session, db(), dialogs);
        w->Aufruf();
        return w;
    }

    void fill(frmEmailSenden& w, const QString& firma = QStringLiteral("Muster GmbH"))
    {
        w.txtDaten(0)->setText(firma);
        w.txtDaten(1)->setText(QStringLiteral("Erika Müller"));
        w.txtDaten(2)->setText(QStringLiteral("Frage zur Lieferung"));
        w.txtDaten(3)->setText(QStringLiteral("Guten Tag,\nbitte rufen Sie zurück."));
        w.txtDaten(4)->setText(QStringLiteral("erika@muster.example"));
    }

    QTemporaryDir certs;
    QString cert;
    QString key;
};

} // namespace

// Sent from the main window's area, the window closes with its frame: no empty frame is left.
TEST_F(MailTest, SentMailLeavesNoEmptyFrame)
{
    SmtpTestServer server(cert, key);
    writeSettings(server.port());
    QMdiArea area;
    auto* w = new frmEmailSenden(session, db(), dialogs);
    w->Aufruf();
    QMdiSubWindow* sub = area.addSubWindow(w);
    area.show();
    sub->show();
    fill(*w);
    dialogs.answerYes(QStringLiteral("Support"));
    ASSERT_TRUE(w->cmdSenden_Click()) << dialogs.lastText().toStdString();
    QCoreApplication::processEvents();
    for (QMdiSubWindow* frame : area.subWindowList())
        EXPECT_FALSE(frame->isVisible()) << frame->windowTitle().toStdString();
}

// The mail reaches the server over TLS, signed in with the configured account, to the support
// address, with subject, text, information block, Reply-To and the zipped attachment.
TEST_F(MailTest, MailArrivesWithEverything)
{
    SmtpTestServer server(cert, key);
    writeSettings(server.port());
    const QString anhang = QDir(folder.path()).filePath(QStringLiteral("Lieferschein 17.pdf"));
    writeFile(anhang, "%PDF-1.4 Lieferschein");
    auto w = open();
    EXPECT_EQ(w->txtDaten(1)->text(), QStringLiteral("admin"));
    fill(*w);
    w->txtDaten(5)->setText(anhang);
    w->AnhangVerlassen();
    ASSERT_TRUE(w->chkZIP()->isEnabled());
    w->chkZIP()->setValue(1);
    dialogs.answerYes(QStringLiteral("Support"));
    ASSERT_TRUE(w->cmdSenden_Click()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("gesendet")));

    const QByteArray m = server.data();
    EXPECT_TRUE(server.tlsBeforeAuth());
    EXPECT_EQ(server.login(), QStringLiteral("kontakt@tarvik.example:Mail-Geheim 1"));
    EXPECT_EQ(server.recipients(), QStringList { QStringLiteral("<support@tarvik.example>") });
    EXPECT_EQ(header(m, "Subject"), QByteArray("Frage zur Lieferung"));
    EXPECT_TRUE(header(m, "From").endsWith("<kontakt@tarvik.example>"));
    EXPECT_TRUE(header(m, "From").contains(QByteArray("=?UTF-8?B?" + QByteArray("Muster GmbH").toBase64())));
    EXPECT_TRUE(header(m, "Reply-To").endsWith("<erika@muster.example>"));
    EXPECT_TRUE(header(m, "Reply-To").contains(QStringLiteral("Erika Müller").toUtf8().toBase64()));
    const QString text = QString::fromUtf8(part(m, "text/plain"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Guten Tag,\r\nbitte rufen Sie zurück.\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Folgende Informationen wurden gesammelt: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Version   : 1.5.12")));
    EXPECT_TRUE(text.contains(QStringLiteral("E-Mail    : erika@muster.example")));
    EXPECT_TRUE(text.contains(QStringLiteral("Computer  : ")));
    QString name;
    EXPECT_EQ(unzip(part(m, "application/zip"), &name), QByteArray("%PDF-1.4 Lieferschein"));
    EXPECT_EQ(name, QStringLiteral("Lieferschein 17.pdf"));
    EXPECT_TRUE(m.contains("filename=\"Lieferschein 17.pdf.zip\""));
}

// Line breaks typed into the company or subject add no header and no recipient; text beyond
// ASCII is encoded.
TEST_F(MailTest, TypedLineBreaksAddNoHeader)
{
    SmtpTestServer server(cert, key);
    writeSettings(server.port());
    auto w = open();
    fill(*w, QStringLiteral("Firma\r\nBcc: opfer@example.org"));
    w->txtDaten(2)->setText(QStringLiteral("Betreff\nX-Priority: 1"));
    dialogs.answerYes();
    ASSERT_TRUE(w->cmdSenden_Click()) << dialogs.lastText().toStdString();
    const QByteArray m = server.data();
    const QByteArray kopf = m.left(m.indexOf("\r\n\r\n"));
    EXPECT_FALSE(kopf.contains("\nBcc:"));
    EXPECT_FALSE(kopf.contains("\nX-Priority:"));
    EXPECT_EQ(header(m, "Subject"), QByteArray("Betreff X-Priority: 1"));
    EXPECT_EQ(server.recipients().size(), 1);
}

// Missing mandatory boxes stop with message 11; missing settings with a clear message; a refused
// connection shows the mail library's error. Nothing is sent and the window stays.
TEST_F(MailTest, NothingSentWithoutWhatItNeeds)
{
    auto w = open();
    fill(*w);
    w->txtDaten(1)->setText(QString());
    EXPECT_FALSE(w->cmdSenden_Click());
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Pflichtfelder")));

    fill(*w);
    EXPECT_FALSE(w->cmdSenden_Click()); // no Mail.ini
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Mail.ini")));

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const int port = closed.serverPort();
    closed.close();
    writeSettings(port);
    dialogs.answerYes();
    EXPECT_FALSE(w->cmdSenden_Click());
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Keine Verbindung zum Mail-Server:\n")))
        << dialogs.lastText().toStdString();
    EXPECT_GT(dialogs.lastText().size(), 40);
    EXPECT_FALSE(dialogs.lastText().contains(QStringLiteral("Mail-Geheim")));
}

// Attachments of blocked kinds are refused by their extension whatever the letter case, when the
// box is left with the finished path; others are sent. Typing is never interrupted, and a folder
// such as "Documents" on the way is no kind of file.
TEST_F(MailTest, AttachmentBlocklist)
{
    const std::pair<const char*, bool> cases[] = {
        { "Angebot.docx", true },
        { "ANGEBOT.DOCX", true },
        { "setup.Exe", true },
        { "liste.xlsm", true },
        { "skript.VBS", true },
        { "Rechnung.pdf", false },
        { "bild.png", false },
        { "Documents/Rechnung.pdf", false },
        { "Ablage.doc/Rechnung.pdf", false },
        { "Documents/Angebot.doc", true },
        { "kurzdoc", false },
    };
    auto w = open();
    for (const auto& [name, blocked] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mail::AnhangGesperrt(QString::fromLatin1(name)), blocked);
        dialogs.clear();
        const QString pfad = QDir(folder.path()).filePath(QString::fromLatin1(name));
        // typed letter by letter: nothing is checked while typing
        for (qsizetype n = 1; n <= pfad.size(); ++n)
            w->txtDaten(5)->setText(pfad.left(n));
        EXPECT_EQ(w->txtDaten(5)->text(), pfad);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        w->AnhangVerlassen();
        EXPECT_EQ(w->txtDaten(5)->text().isEmpty(), blocked);
        EXPECT_EQ(dialogs.messages().size(), blocked ? 1 : 0);
    }
    // A path put in without leaving the box is checked before sending: message 103, nothing sent.
    fill(*w);
    w->txtDaten(5)->setText(QDir(folder.path()).filePath(QStringLiteral("Angebot.docx")));
    dialogs.clear();
    EXPECT_FALSE(w->cmdSenden_Click());
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(w->txtDaten(5)->text().isEmpty());
    // A named file that does not exist leaves the ZIP box locked.
    w->AnhangVerlassen();
    EXPECT_FALSE(w->chkZIP()->isEnabled());
}

// The search address: the query decodes to the text exactly as typed.
TEST(WebSearch, QueryDecodesToTheTypedText)
{
    for (const QString& text : { QStringLiteral("a&b #c"), QStringLiteral("100% Öl + Wasser?x=1"), QString() }) {
        const QUrl url = mail::SuchAdresse(QStringLiteral("https://search.example/"), text);
        EXPECT_EQ(url.host(), QStringLiteral("search.example"));
        EXPECT_EQ(url.path(), QStringLiteral("/search"));
        EXPECT_TRUE(url.fragment().isEmpty());
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), text) << url.toString().toStdString();
    }
}

// The button needs a text; Enter searches also for an empty one; the host is a setting.
TEST_F(MailTest, WebSearchWindow)
{
    QSettings ini(QDir(folder.path()).filePath(QStringLiteral("Initialisierung/Tarvik.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Programm/Websuche"), QStringLiteral("https://suche.example"));
    ini.sync();
    shell::frmGoogle w(session, db(), dialogs);
    QList<QUrl> geoeffnet;
    w.setOeffner([&](const QUrl& url) {
        geoeffnet.append(url);
        return true;
    });
    w.Aufruf();
    EXPECT_FALSE(w.cmdSearch_Click());
    EXPECT_TRUE(w.Suchen());
    w.txtSearch()->setText(QStringLiteral("a&b #c"));
    EXPECT_TRUE(w.cmdSearch_Click());
    ASSERT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(geoeffnet[0].toString(), QStringLiteral("https://suche.example/search?q="));
    EXPECT_EQ(QUrlQuery(geoeffnet[1]).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("a&b #c"));
}

// The password is stored encrypted with the installation's key and read back in clear; the
// other values of the file stay. A password kept in the earlier scrambled form still reads.
TEST_F(MailTest, PasswordStoredEncrypted)
{
    writeSettings(587);
    mail::KennwortSpeichern(session, QStringLiteral("Neu & Geheim"));
    const QByteArray datei = readFile(mail::EinstellungsDatei(session));
    EXPECT_FALSE(datei.contains("Neu & Geheim"));
    const mail::Einstellungen e = mail::EinstellungenLesen(session);
    EXPECT_EQ(e.kennwort, QStringLiteral("Neu & Geheim"));
    EXPECT_EQ(e.support, QStringLiteral("support@tarvik.example"));
    EXPECT_TRUE(e.vollstaendig());
    // The file holds a secret: its owner reads and writes it, nobody else (also when it was
    // readable for everyone before, and when it is made new).
    constexpr QFileDevice::Permissions andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(mail::EinstellungsDatei(session)).permissions() & andere, QFileDevice::Permissions());
    QFile::remove(mail::EinstellungsDatei(session));
    mail::KennwortSpeichern(session, QStringLiteral("Zweites"));
    EXPECT_EQ(QFileInfo(mail::EinstellungsDatei(session)).permissions() & andere, QFileDevice::Permissions());
    EXPECT_EQ(mail::EinstellungenLesen(session).kennwort, QStringLiteral("Zweites"));
    EXPECT_TRUE(readFile(mail::EinstellungsDatei(session)).contains("sbx1:"));

    QSettings(mail::EinstellungsDatei(session), QSettings::IniFormat)
        .setValue(QStringLiteral("Mail/Kennwort"),
            services::modVerschluesseln::Verwuerfeln(QStringLiteral("Alt"), QStringLiteral("Z")));
    EXPECT_EQ(mail::EinstellungenLesen(session).kennwort, QStringLiteral("Alt"));
}

// Without the key file the mail is not sent: the window says which file is missing, and no
// connection is made with an empty password.
TEST_F(MailTest, MissingKeyGivesAClearMessage)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    writeSettings(server.serverPort());
    ASSERT_TRUE(QFile::remove(services::modVerschluesseln::SchluesselDatei(session)));
    auto w = open();
    fill(*w);
    EXPECT_FALSE(w->cmdSenden_Click());
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Tarvik.key"))) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("fehlt"))) << dialogs.lastText().toStdString();
    EXPECT_FALSE(server.waitForNewConnection(200)) << "no connection is made";
}
