// The captions as the window system gets them. Qt's X11 layer appends the application's display name to
// every title it hands on; what a title bar shows is read back from the X server here.
#include "tests/shell/programm.h"

#include "platform/dialoge.h"
#include "tests/testlauf.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <xcb/xcb.h>

using namespace kalvo;

namespace {

// _NET_WM_NAME of the window as the X server holds it (UTF-8).
QString titel_beim_fenstersystem(QWidget* w) {
  // The native interface is null when Qt runs on a platform other than X11, and windowHandle() is
  // null until the widget has a native window. Both cases give a bracketed text, so a failed
  // comparison names the step that broke.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || w->windowHandle() == nullptr) return QStringLiteral("<kein X11-Fenster>");
  xcb_connection_t* verbindung = x11->connection();
  const char name[] = "_NET_WM_NAME";
  // Each xcb request is paired at once with its reply, which makes it a blocking round trip. The
  // length is sizeof name - 1, here 12, because the server must not get the terminating zero.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(verbindung,
                                                        xcb_intern_atom(verbindung, 0, sizeof name - 1, name), nullptr);
  if (atom == nullptr) return QStringLiteral("<kein Atom>");
  // The property is read without deleting it. The length 1024 counts 32-bit units, so up to 4096
  // bytes of title come back.
  xcb_get_property_reply_t* wert = xcb_get_property_reply(
      verbindung,
      xcb_get_property(verbindung, 0, xcb_window_t(w->windowHandle()->winId()), atom->atom, XCB_GET_PROPERTY_TYPE_ANY,
                       0, 1024),
      nullptr);
  free(atom);
  if (wert == nullptr) return QStringLiteral("<keine Eigenschaft>");
  // The value carries no terminating zero, hence the explicit length. fromUtf8 copies the bytes,
  // so the string outlives the reply, which the caller has to free.
  const QString titel = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(wert)),
                                          xcb_get_property_value_length(wert));
  free(wert);
  return titel;
}

QString gezeigt_und_gelesen(QWidget* w) {
  w->show();
  if (!QTest::qWaitForWindowExposed(w)) return QStringLiteral("<nicht gezeigt>");
  // Syncing lets pending events and requests reach the X server first; without it the property
  // could be read before the title has arrived.
  QGuiApplication::sync();
  return titel_beim_fenstersystem(w);
}

}  // namespace

class FenstertitelTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

 private slots:
  void initTestCase() {
    // A skip in initTestCase skips the whole class, so no test below needs its own platform check.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("reads the titles from an X server");
    anwendungstitel_setzen(QStringLiteral("Kalvo (beta, Testversion)"));
    // Without a window manager no window becomes active; shown is enough here.
    p = std::make_unique<Programm>();
    QVERIFY(MainForm != nullptr && QTest::qWaitForWindowExposed(MainForm));
  }
  void cleanupTestCase() { p.reset(); }

  void titel_wie_benannt_data() {
    QTest::addColumn<int>("fenster");
    QTest::addColumn<QString>("titel");
    QTest::newRow("Hauptfenster") << 0 << "Kalvo (beta, Testversion)";
    QTest::newRow("Warnung") << 1 << "Warnung";
    QTest::newRow("Bestätigung") << 2 << "Bestätigen";
    QTest::newRow("Stopmeldung") << 3 << "Kalvo (beta, Testversion)";
    QTest::newRow("Info") << 4 << "Info";
  }
  void titel_wie_benannt() {
    QFETCH(int, fenster);
    QFETCH(QString, titel);
    // Owns the message boxes of cases 1 to 3 until the row ends. It stays empty for the main
    // window and the about box, which this test only borrows.
    std::unique_ptr<QMessageBox> box;
    QWidget* w = nullptr;
    switch (fenster) {
      case 0: w = MainForm; break;
      case 1: w = (box = warnung_bauen(QStringLiteral("t"), knopf_ok)).get(); break;
      case 2: w = (box = bestaetigung_bauen(QStringLiteral("t"))).get(); break;
      case 3: w = (box = stopmeldung_bauen(QStringLiteral("t"))).get(); break;
      case 4: w = about_box(); break;
    }
    QCOMPARE(gezeigt_und_gelesen(w), titel);
    // Hides the about box again so that it does not stay on screen after its row.
    if (w == AboutBox) AboutBox->hide();
  }

  void titel_des_speicherdialogs() {
    // The real save dialog, read while it is open and then cancelled.
    dialoge_einsetzen(nullptr);
    QString gelesen;
    // speichern() blocks until the dialog closes, so the reading is queued beforehand and runs in
    // the dialog's own event loop. The captured reference to gelesen is still valid then, because
    // this function has not returned.
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      if (QTest::qWaitForWindowExposed(dlg)) QGuiApplication::sync();
      gelesen = titel_beim_fenstersystem(dlg);
      dlg->reject();
    });
    Speicheroptionen o;
    o.titel = QStringLiteral("Grafik speichern");
    o.dateiname = QStringLiteral("Kalvodiagramm.wmf");
    QVERIFY(!dialoge().speichern(o).has_value());
    // The scripted dialogs go back in before the title is compared, so a wrong title cannot leave
    // the real ones in place.
    dialoge_einsetzen(&p->dialoge);
    QCOMPARE(gelesen, QStringLiteral("Grafik speichern"));
  }
};
KALVO_TEST(FenstertitelTest)

#include "fenstertitel_test.moc"
