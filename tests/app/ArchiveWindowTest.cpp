#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

#include "../archive/InspectionFiles.h"
#include "FakeMessageBoxes.h"
#include "app/ArchiveCommands.h"
#include "app/ArchiveConnection.h"
#include "app/ArchiveSettings.h"
#include "app/ArchiveSettingsDialog.h"
#include "app/ArchiveWindow.h"
#include "app/CircuitHistoryPanel.h"
#include "app/InstallationsModel.h"
#include "app/ReportPreview.h"
#include "app/RevisionsPanel.h"
#include "app/TForm1.h"
#include "archive/Archive.h"
#include "language/Language.h"
#include "model/FileWriter.h"
#include "support/PostgresServer.h"
#include "support/TempDir.h"

// The archive in the windows, on a real SQLite file in a temporary folder (and once on the
// PostgreSQL server the tests start): what falls due, the search, an installation's revisions,
// a circuit's plot, adding the window's data, and an archive that is slow or out of reach.

namespace kadenza::test {

namespace {

constexpr int overdueRow = 468;
constexpr int soonRow = 469;
constexpr int noNextDateRow = 506;
constexpr int failRow = 277;
constexpr int addedRow = 486;
constexpr int duplicateRow = 487;
constexpr int unreachableRow = 488;
constexpr int noSiteRow = 491;
constexpr int offerRow = 490;
const QDate today(2026, 12, 8);

QString row(int number) {
    return QString::fromUtf8(RowText(number));
}

std::vector<std::string> withNext(std::vector<std::string> details, const std::string& next) {
    details.push_back("inspection.nextDate=" + next);
    return details;
}

// The value of every row of a proxy's column, top to bottom.
QStringList column(const QAbstractItemModel& model, int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts << model.index(row, column).data().toString();
    }
    return texts;
}

std::vector<qreal> ys(const QXYSeries& series) {
    std::vector<qreal> values;
    for (const QPointF& point : series.points()) {
        values.push_back(point.y());
    }
    return values;
}

// A server that takes connections and never says a word: the kernel completes the handshake
// of a listening socket that nobody accepts on.
class SilentServer {
  public:
    SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (::bind(socket_, generic, size) != 0 || ::listen(socket_, 8) != 0 ||
            ::getsockname(socket_, generic, &size) != 0) {
            throw std::runtime_error("cannot listen on the loopback");
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }

  private:
    int socket_;
    int port_ = 0;
};

}  // namespace

class ArchiveWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TempDir> dir_;
    std::string location_;
    FakeMessageBoxes boxes_;

    std::int64_t add(const std::string& bytes) { return Archive::open(location_)->add(bytes).id; }

    // The window on the archive, once its installations are shown.
    std::unique_ptr<ArchiveWindow> openWindow(ArchiveConnection& connection) {
        auto window = std::make_unique<ArchiveWindow>(connection, boxes_);
        window->setToday(today);
        QSignalSpy shown(window.get(), &ArchiveWindow::installationsShown);
        window->reload();
        window->show();
        [&shown] { QVERIFY(shown.wait(5000)); }();
        return window;
    }

    void choose(ArchiveWindow& window, const QString& site) {
        auto* table = window.findChild<QTableView*>(QStringLiteral("InstallationsTable"));
        const QAbstractItemModel& shown = *table->model();
        for (int row = 0; row < shown.rowCount(); ++row) {
            if (shown.index(row, InstallationsModel::siteColumn).data().toString() == site) {
                table->setCurrentIndex(shown.index(row, 0));
            }
        }
        QTRY_VERIFY(
            !window.revisions().revisions().empty() &&
            QString::fromStdString(window.revisions().revisions().front().inspection.site) == site);
    }

    // A main window whose data came from a file with these details.
    std::unique_ptr<TForm1> mainWindowWith(const std::vector<std::string>& details) {
        const std::string path = dir_->path("data.tso");
        writeFile(path, inspectionFile(details));
        auto window = std::make_unique<TForm1>(boxes_, QStringList());
        window->openFile(QString::fromStdString(path));
        return window;
    }

    QStringList messagesAfter(std::size_t count) const {
        QStringList texts;
        for (std::size_t i = count; i < boxes_.shown.size(); ++i) {
            texts << boxes_.shown[i].text;
        }
        return texts;
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        SetLanguage(englishLanguage);
        dir_ = std::make_unique<TempDir>();
        location_ = dir_->path("archive.sqlite");
        qputenv("KADENZA_ARCHIVE", QByteArray::fromStdString(location_));
        boxes_ = FakeMessageBoxes();
    }

    void cleanup() { qunsetenv("KADENZA_ARCHIVE"); }

    // Seen on 8 December 2026: a site with no next date first, November's date overdue, early
    // January's within 30 days, June's later. The marks are words, not only colours.
    void dueListIsSoonestFirstWithItsMarks() {
        add(inspectionFile(
            withNext({"inspection.site=Later", "inspection.date=2024-06-01"}, "2027-06-01")));
        add(inspectionFile({"inspection.site=Unknown", "inspection.date=2024-01-01"}));
        add(inspectionFile(withNext({"inspection.site=Soon", "inspection.date=2024-01-05",
                                     "inspection.client=Javorová s.r.o."},
                                    "2027-01-05")));
        add(inspectionFile(
            withNext({"inspection.site=Overdue", "inspection.date=2023-11-01"}, "2026-11-01")));
        // Superseded by the later revision of the same site: its next date no longer counts.
        add(inspectionFile(
            withNext({"inspection.site=Overdue", "inspection.date=2021-11-01"}, "2022-11-01")));
        ArchiveConnection connection(QString::fromStdString(location_));
        const auto window = openWindow(connection);
        const QAbstractItemModel& shown = window->shownInstallations();

        QCOMPARE(column(shown, InstallationsModel::siteColumn),
                 QStringList({"Unknown", "Overdue", "Soon", "Later"}));
        QCOMPARE(column(shown, InstallationsModel::nextColumn),
                 QStringList({"", "2026-11-01", "2027-01-05", "2027-06-01"}));
        const QStringList marks = column(shown, InstallationsModel::dueColumn);
        QCOMPARE(marks[0], QStringLiteral("\u26a0 ") + row(noNextDateRow));
        QVERIFY(marks[1].contains(row(overdueRow)));
        QVERIFY(marks[1].contains(QChar(0x26a0)));
        QCOMPARE(marks[2], row(soonRow));
        QCOMPARE(marks[3], QString());
        const auto background = [&shown](int row) {
            return shown.index(row, 0).data(Qt::BackgroundRole);
        };
        QVERIFY(background(0).isValid() && background(1).isValid() && background(2).isValid());
        QVERIFY(background(1) != background(2));
        QVERIFY(!background(3).isValid());

        // The day after 5 January 2027 the soon one is overdue too.
        window->setToday(QDate(2027, 1, 6));
        QVERIFY(shown.index(2, InstallationsModel::dueColumn)
                    .data()
                    .toString()
                    .contains(row(overdueRow)));

        // A click on a header sorts by its column.
        auto* table = window->findChild<QTableView*>(QStringLiteral("InstallationsTable"));
        table->sortByColumn(InstallationsModel::siteColumn, Qt::AscendingOrder);
        QCOMPARE(column(shown, InstallationsModel::siteColumn),
                 QStringList({"Later", "Overdue", "Soon", "Unknown"}));
        table->sortByColumn(InstallationsModel::siteColumn, Qt::DescendingOrder);
        QCOMPARE(column(shown, InstallationsModel::siteColumn).front(), QStringLiteral("Unknown"));

        // Czech headers and marks once the language changes.
        SetLanguage(czechLanguage);
        window->retranslate();
        QCOMPARE(shown.headerData(InstallationsModel::siteColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Místo"));
        QVERIFY(column(shown, InstallationsModel::dueColumn)
                    .contains(QStringLiteral("\u26a0 po termínu")));
        QVERIFY(column(shown, InstallationsModel::dueColumn)
                    .contains(QStringLiteral("\u26a0 bez termínu")));
    }

    // Each typed letter narrows the list, by site or client, with or without accents.
    void searchFiltersAsOneTypes() {
        add(inspectionFile({"inspection.site=Javorová 12, Brno", "inspection.client=Družstvo"}));
        add(inspectionFile({"inspection.site=Školní 5", "inspection.client=ZŠ Olomouc"}));
        add(inspectionFile({"inspection.site=Mill", "inspection.client=Javor a syn"}));
        ArchiveConnection connection(QString::fromStdString(location_));
        const auto window = openWindow(connection);
        auto* search = window->findChild<QLineEdit*>(QStringLiteral("ArchiveSearch"));
        const QAbstractItemModel& shown = window->shownInstallations();

        QTest::keyClicks(search, QStringLiteral("JAVOR"));
        QCOMPARE(shown.rowCount(), 2);
        QTest::keyClicks(search, QStringLiteral("ova"));
        QCOMPARE(column(shown, 0), QStringList({"Javorová 12, Brno"}));
        search->setText(QStringLiteral("skolni"));
        QCOMPARE(column(shown, 0), QStringList({"Školní 5"}));
        search->setText(QStringLiteral("olomouc"));
        // by the client
        QCOMPARE(column(shown, 0), QStringList({"Školní 5"}));
        search->setText(QStringLiteral("nowhere"));
        QCOMPARE(shown.rowCount(), 0);
        search->clear();
        QCOMPARE(shown.rowCount(), 3);
    }

    // Every archived value of the circuit in date order, however they were added, with the
    // limit as its own line and the failed value marked; the table beside says the same.
    void circuitPlotHoldsTheValuesInDateOrderWithTheLimit() {
        add(inspectionFile(judgedCircuit("Villa", "2024-01-01"), {0.6}));
        add(inspectionFile(judgedCircuit("Villa", "2026-01-01"), {3.1}));
        add(inspectionFile(judgedCircuit("Villa", "2022-01-01"), {0.5}));
        ArchiveConnection connection(QString::fromStdString(location_));
        const auto window = openWindow(connection);
        choose(*window, QStringLiteral("Villa"));
        auto* circuit = window->findChild<QComboBox*>(QStringLiteral("HistoryCircuit"));
        QTRY_COMPARE(circuit->count(), 2);
        circuit->setCurrentText(QStringLiteral("kitchen"));
        window->findChild<QComboBox*>(QStringLiteral("HistoryQuantity"))
            ->setCurrentText(QStringLiteral("Z_S"));
        QChart* chart = nullptr;
        QTRY_VERIFY((chart = &window->history().chart())->title().endsWith(QStringLiteral("Z_S")));

        const QList<QAbstractSeries*> series = chart->series();
        QCOMPARE(series.size(), 3);
        auto* values = qobject_cast<QLineSeries*>(series[0]);
        QVERIFY(values != nullptr);
        QCOMPARE(ys(*values), (std::vector<qreal>{0.5, 0.6, 3.1}));
        const QList<QPointF> points = values->points();
        QVERIFY(points[0].x() < points[1].x() && points[1].x() < points[2].x());
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(points[0].x())).date(), QDate(2022, 1, 1));

        auto* limit = qobject_cast<QLineSeries*>(series[1]);
        QCOMPARE(limit->name(), QStringLiteral("Limit"));
        QCOMPARE(ys(*limit), (std::vector<qreal>{2.875, 2.875, 2.875}));
        auto* failed = qobject_cast<QScatterSeries*>(series[2]);
        QVERIFY(failed != nullptr);
        QCOMPARE(failed->points(), QList<QPointF>({points[2]}));

        auto* table = window->findChild<QTableWidget*>(QStringLiteral("HistoryTable"));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2022-01-01"));
        QCOMPARE(table->item(2, 0)->text(), QStringLiteral("2026-01-01"));
        QVERIFY(table->item(2, 1)->text().startsWith(QStringLiteral("3.1")));
        QCOMPARE(table->item(2, 2)->text(), QStringLiteral("\u2264 2.875 \u03a9"));
        QCOMPARE(table->item(2, 3)->text(), row(failRow));

        // Copying takes the chosen rows as a spreadsheet does.
        table->selectRow(2);
        window->activateWindow();
        table->setFocus();
        QTRY_VERIFY(table->hasFocus());
        QTest::keySequence(table, QKeySequence::Copy);
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("2026-01-01\t3.1")));
    }

    // The revisions newest first with their counts; Open shows one in the main window, named
    // after its entry, as if its file were opened.
    void revisionsNewestFirstAndOneOpensInTheMainWindow() {
        add(inspectionFile(judgedCircuit("Villa", "2022-01-01"), {0.5, 3.1}));
        const std::int64_t latest = add(inspectionFile(judgedCircuit("Villa", "2024-01-01")));
        TForm1 main(boxes_, QStringList());
        ArchiveWindow& window = main.archive().window();
        window.setToday(today);
        choose(window, QStringLiteral("Villa"));

        auto* table = window.findChild<QTableWidget*>(QStringLiteral("RevisionsTable"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2024-01-01"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("2022-01-01"));
        QCOMPARE(table->item(1, 1)->text(), row(failRow));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("1"));  // one value failed

        // Write report makes the report of the archived file, in its preview.
        window.findChild<QPushButton*>(QStringLiteral("RevisionReport"))->click();
        QTRY_VERIFY(window.findChild<ReportPreview*>() != nullptr);

        window.findChild<QPushButton*>(QStringLiteral("OpenRevision"))->click();
        QTRY_VERIFY(main.windowTitle().contains(QStringLiteral("archive entry %1").arg(latest)));
        QVERIFY(main.windowTitle().contains(QStringLiteral("Villa, 2024-01-01")));
        QVERIFY(!main.isWindowModified());
        QCOMPARE(main.details().inspection().site, std::string("Villa"));
        auto* tree = main.findChild<QTreeView*>(QStringLiteral("TreeView1"));
        QCOMPARE(tree->model()->rowCount(), 2);
    }

    // Tab into the revisions tells the newest, and Down then goes on to the one before.
    void firstDownInTheRevisionsGoesToTheSecond() {
        add(inspectionFile(judgedCircuit("Villa", "2022-01-01")));
        add(inspectionFile(judgedCircuit("Villa", "2023-01-01")));
        add(inspectionFile(judgedCircuit("Villa", "2024-01-01")));
        TForm1 main(boxes_, QStringList());
        ArchiveWindow& window = main.archive().window();
        window.setToday(today);
        // The revisions come in before the window shows, as when it opens.
        QTRY_COMPARE(window.revisions().revisions().size(), std::size_t(3));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("RevisionsTable"));
        // The view tells a screen reader of the rows that become current while it has the
        // focus.
        QList<int> toldRows;
        connect(table->selectionModel(), &QItemSelectionModel::currentChanged, table,
                [&toldRows, table](const QModelIndex& current) {
                    if (table->hasFocus() && current.isValid()) {
                        toldRows << current.row();
                    }
                });
        for (int step = 0; step < 5 && !table->hasFocus(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(table->hasFocus());
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(toldRows, QList<int>({0}));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->item(table->currentRow(), 0)->text(), QStringLiteral("2023-01-01"));
        QCOMPARE(toldRows, QList<int>({0, 1}));

        // A list left without a current row has its first made current on the way in.
        table->setCurrentIndex(QModelIndex());
        window.findChild<QLineEdit*>(QStringLiteral("ArchiveSearch"))->setFocus();
        for (int step = 0; step < 5 && !table->hasFocus(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(toldRows, QList<int>({0, 1, 0}));
    }

    // Add to archive adds once; the same data again are said to be there already.
    void addToArchiveSaysAddedThenAlreadyThere() {
        const auto main = mainWindowWith({"inspection.site=Villa", "inspection.date=2025-05-05"});
        QAction* addCommand = main->findChild<QAction*>(QStringLiteral("AddtoArchive1"));
        addCommand->trigger();
        QTRY_COMPARE(boxes_.shown.size(), std::size_t(1));
        QCOMPARE(boxes_.shown[0].kind, QStringLiteral("information"));
        QCOMPARE(boxes_.shown[0].text, row(addedRow).arg(1));
        addCommand->trigger();
        QTRY_COMPARE(boxes_.shown.size(), std::size_t(2));
        QCOMPARE(boxes_.shown[1].text, row(duplicateRow).arg(1));
        QCOMPARE(Archive::open(location_)->list().size(), std::size_t(1));
    }

    void dataWithoutASiteAreNotAdded() {
        const auto main = mainWindowWith({"inspection.date=2025-05-05"});
        main->findChild<QAction*>(QStringLiteral("AddtoArchive1"))->trigger();
        QCOMPARE(boxes_.messages(), QStringList({row(noSiteRow)}));
        QVERIFY(Archive::open(location_)->list().empty());
    }

    // A save of data that name their site offers the archive; Yes adds them.
    void saveOffersTheArchive() {
        const auto main = mainWindowWith({"inspection.site=Villa", "inspection.date=2025-05-05"});
        boxes_.fileNames << QString::fromStdString(dir_->path("saved.tso"));
        boxes_.yesNo = {true};
        main->findChild<QAction*>(QStringLiteral("Saveas1"))->trigger();
        QCOMPARE(boxes_.shown.back().kind, QStringLiteral("ask"));
        QCOMPARE(boxes_.shown.back().text, row(offerRow));
        QTRY_COMPARE(boxes_.messages().size(), 2);
        QCOMPARE(boxes_.messages()[1], row(addedRow).arg(1));
        QCOMPARE(Archive::open(location_)->fileBytes(1), readFile(dir_->path("saved.tso")));
    }

    // A server that refuses is told at once, and the data stay in the window, unchanged.
    void unreachableServerIsToldAndTheDataStay() {
        qputenv("KADENZA_ARCHIVE", "postgresql://kadenza@127.0.0.1:1/none?connect_timeout=2");
        const auto main = mainWindowWith({"inspection.site=Villa"});
        const QString title = main->windowTitle();
        main->findChild<QAction*>(QStringLiteral("AddtoArchive1"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(boxes_.shown.size(), std::size_t(1), 5000);
        QCOMPARE(boxes_.shown[0].kind, QStringLiteral("failure"));
        QVERIFY(boxes_.shown[0].text.startsWith(row(unreachableRow)));
        QCOMPARE(main->windowTitle(), title);
        QCOMPARE(main->details().inspection().site, std::string("Villa"));
        QCOMPARE(main->findChild<QTreeView*>(QStringLiteral("TreeView1"))->model()->rowCount(), 2);
    }

    // libpq repeats a URI it cannot read; the window shows it without its password.
    void passwordIsLeftOutOfTheFailure() {
        qputenv("KADENZA_ARCHIVE", "postgresql://kadenza:Tajne-Heslo@[::1/none");
        const auto main = mainWindowWith({"inspection.site=Villa"});
        main->findChild<QAction*>(QStringLiteral("AddtoArchive1"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(boxes_.shown.size(), std::size_t(1), 5000);
        QVERIFY(
            boxes_.shown[0].text.contains(QStringLiteral("\"postgresql://kadenza@[::1/none\"")));
        QVERIFY(!boxes_.shown[0].text.contains(QStringLiteral("Heslo")));
    }

    // A server that takes the connection and never answers: the window goes on, a progress
    // indication with Stop shows after 300 ms, and after Stop the late answer is dropped.
    void slowServerShowsProgressAndStopLetsGo() {
        const SilentServer silent;
        ArchiveConnection connection(
            QStringLiteral("postgresql://kadenza@127.0.0.1:%1/none?connect_timeout=2")
                .arg(silent.port()));
        ArchiveWindow window(connection, boxes_);
        window.show();
        QElapsedTimer clock;
        clock.start();
        window.reload();
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("ArchiveProgress")) == nullptr);
        QWidget* progress = nullptr;
        QTRY_VERIFY((progress = window.findChild<QWidget*>(QStringLiteral("ArchiveProgress"))) &&
                    progress->isVisible());
        QVERIFY(clock.elapsed() >= 300);
        QVERIFY2(clock.elapsed() < 1500, "the window's events went on meanwhile");
        progress->findChild<QPushButton*>(QStringLiteral("ArchiveStop"))->click();
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("ArchiveProgress")) == nullptr);
        // The connection times out after 2 s; its failure finds no one waiting.
        QTest::qWait(2500);
        QVERIFY(boxes_.shown.empty());
    }

    // Archive settings keep the place chosen; KADENZA_ARCHIVE still wins while it is set.
    void settingsKeepThePlaceAndTheEnvironmentWins() {
        const QString server = QStringLiteral("postgresql://team@db.example/kadenza");
        TForm1 main(boxes_, QStringList());
        QTimer::singleShot(0, [&server] {
            auto* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("ArchiveEnvironment")));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            const auto radios = dialog->findChildren<QRadioButton*>();
            radios[1]->click();
            auto* address = dialog->findChild<QLineEdit*>(QStringLiteral("ArchiveAddress"));
            address->setText(QStringLiteral("db.example"));
            QVERIFY(!buttons->button(QDialogButtonBox::Ok)->isEnabled());
            // The settings are plain text: a password there is refused, ~/.pgpass named.
            auto* passwordNote = dialog->findChild<QLabel*>(QStringLiteral("ArchivePassword"));
            QVERIFY(passwordNote->isHidden());
            address->setText(QStringLiteral("postgresql://team:secret@db.example/kadenza"));
            QVERIFY(!buttons->button(QDialogButtonBox::Ok)->isEnabled());
            QVERIFY(!passwordNote->isHidden());
            QVERIFY(passwordNote->text().contains(QStringLiteral("~/.pgpass")));
            address->setText(server);
            QVERIFY(passwordNote->isHidden());
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        main.findChild<QAction*>(QStringLiteral("Archivesettings1"))->trigger();
        QCOMPARE(chosenArchiveLocation(), server);
        QCOMPARE(archiveLocation(), QString::fromStdString(location_));
        qunsetenv("KADENZA_ARCHIVE");
        QCOMPARE(archiveLocation(), server);
        QCOMPARE(archivePlaceText(QStringLiteral("postgresql://team:secret@db.example/kadenza")),
                 QStringLiteral("PostgreSQL server: postgresql://team@db.example/kadenza"));
        chooseArchiveLocation(QString());
    }

    // The settings name the place that KADENZA_ARCHIVE sets without its password.
    void settingsShowTheEnvironmentsPlaceWithoutPassword() {
        qputenv("KADENZA_ARCHIVE", "postgresql://team:Tajne-Heslo@db.example/kadenza");
        const ArchiveSettingsDialog dialog;
        const QString note =
            dialog.findChild<QLabel*>(QStringLiteral("ArchiveEnvironment"))->text();
        QVERIFY(note.endsWith(QStringLiteral(": postgresql://team@db.example/kadenza")));
    }

    // A screen reader names every control in the window's language; the keyboard reaches the
    // list from the search, and Enter on a revision opens it.
    void controlsAreNamedAndReachedByTheKeyboard() {
        add(inspectionFile(judgedCircuit("Villa", "2024-01-01")));
        SetLanguage(czechLanguage);
        TForm1 main(boxes_, QStringList());
        main.archive().showWindow();
        ArchiveWindow& window = main.archive().window();
        window.retranslate();
        QTRY_VERIFY(window.findChild<QLineEdit*>(QStringLiteral("ArchiveSearch"))->hasFocus());
        choose(window, QStringLiteral("Villa"));
        const auto name = [&window](const char* objectName) {
            QObject* control = window.findChild<QWidget*>(QString::fromLatin1(objectName));
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        };
        QCOMPARE(name("ArchiveSearch"), QStringLiteral("Hledat"));
        QCOMPARE(name("InstallationsTable"), QStringLiteral("Instalace"));
        QCOMPARE(name("RevisionsTable"), QStringLiteral("Revize"));
        QCOMPARE(name("HistoryTable"), QStringLiteral("Vývoj okruhu"));
        QCOMPARE(name("HistoryPlot"), QStringLiteral("Vývoj okruhu"));
        // A combo box is named by its value and labelled by its label.
        const auto label = [&window](const char* objectName) {
            QObject* control = window.findChild<QWidget*>(QString::fromLatin1(objectName));
            const auto labels =
                QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label);
            return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
        };
        QCOMPARE(label("HistoryCircuit"), QStringLiteral("Okruh"));
        QCOMPARE(label("HistoryQuantity"), QStringLiteral("Veličina"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("OpenRevision"))->text(),
                 QStringLiteral("&Otevřít"));

        auto* search = window.findChild<QLineEdit*>(QStringLiteral("ArchiveSearch"));
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Tab);
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("InstallationsTable"))->hasFocus());
        auto* revisions = window.findChild<QTableWidget*>(QStringLiteral("RevisionsTable"));
        revisions->setFocus();
        QTRY_VERIFY(revisions->hasFocus());
        QTest::keyClick(revisions, Qt::Key_Return);
        QTRY_VERIFY(main.windowTitle().contains(QStringLiteral("záznam archivu")));
    }

    // The same window on a team's PostgreSQL server.
    void listsAnArchiveOnAPostgresServer() {
        PostgresServer* server = sharedPostgresServer();
        if (server == nullptr) {
            QSKIP("PostgreSQL's programs are not installed");
        }
        location_ = server->createDatabase();
        add(inspectionFile(withNext(judgedCircuit("Villa", "2024-01-01"), "2026-01-01")));
        add(inspectionFile(judgedCircuit("Mill", "2025-01-01")));
        ArchiveConnection connection(QString::fromStdString(location_));
        const auto window = openWindow(connection);
        QCOMPARE(column(window->shownInstallations(), 0), QStringList({"Mill", "Villa"}));
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("ArchivePlace"))
                    ->text()
                    .startsWith(QStringLiteral("PostgreSQL server: postgresql://")));
        choose(*window, QStringLiteral("Villa"));
        QCOMPARE(window->revisions().revisions().size(), std::size_t(1));
    }
};

}  // namespace kadenza::test

QTEST_MAIN(kadenza::test::ArchiveWindowTest)
#include "ArchiveWindowTest.moc"
