#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "InspectionFiles.h"
#include "cli/CliFixture.h"

namespace kadenza::test {
namespace {

// kadenza-cli archive run as a user runs it, on the engine's archive.
class ArchiveCommandTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_FALSE(cliTool().empty()) << "KADENZA_BIN_DIR names the folder of kadenza-cli";
    }

    Outcome archive(std::vector<std::string> args, const std::string& locale = "C") {
        args.insert(args.begin(), {"archive", "--archive", location_});
        return runCli(cliTool(), args, dir_, locale);
    }

    // A data file of an inspection in the test's folder.
    std::string file(const std::string& name, const std::vector<std::string>& details,
                     const std::vector<double>& loops = {0.5}) {
        writeFile(dir_.path(name), inspectionFile(details, loops));
        return dir_.path(name);
    }
};

TEST_P(ArchiveCommandTest, AddPrintsEachIdAndKeepsOutOnlyTheFilesItCannotTake) {
    const std::string villa = file("villa.tso", {"inspection.site=Villa"});
    const std::string noSite = file("nosite.tso", {"inspection.client=ACME"});
    const std::string mill = file("mill.tso", {"inspection.site=Mill"});

    const Outcome added = archive({"add", villa, noSite, dir_.path("missing.tso"), mill});

    EXPECT_EQ(added.exitCode, 2);
    EXPECT_EQ(added.out, "1\n2\n");
    EXPECT_EQ(added.err, "kadenza-cli: " + noSite +
                             " is not archived: it names no site (set inspection.site with "
                             "kadenza-cli details)\n"
                             "kadenza-cli: Cannot open file " +
                             dir_.path("missing.tso") + "\n");

    const Outcome again = archive({"add", mill});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "2\n");
    EXPECT_EQ(again.err, "kadenza-cli: " + mill + " is in the archive already, as 2\n");
    EXPECT_EQ(archive({"list"}).out,
              "1  -  -  incomplete  Villa\n"
              "2  -  -  incomplete  Mill\n");
}

TEST_P(ArchiveCommandTest, ListAndDueGiveTheDocumentedJson) {
    archive({"add",
             file("old.tso", {"inspection.site=Villa", "inspection.date=2019-01-01",
                              "inspection.nextDate=2020-01-01"}),
             file("villa.tso",
                  {"inspection.site=Villa", "inspection.client=ACME", "inspection.date=2022-01-01",
                   "inspection.nextDate=2025-01-01", "bank.1.device=B16", "bank.1.earthing=TN"},
                  {3.5}),
             file("mill.tso", {"inspection.site=Mill", "inspection.date=2021-06-01",
                               "inspection.nextDate=2024-06-01"})});

    EXPECT_EQ(archive({"list", "--site", "Mill", "--format", "json"}).out,
              "[\n"
              "  {\n"
              "    \"id\": 3,\n"
              "    \"site\": \"Mill\",\n"
              "    \"client\": \"\",\n"
              "    \"date\": \"2021-06-01\",\n"
              "    \"nextDate\": \"2024-06-01\",\n"
              "    \"overall\": \"incomplete\"\n"
              "  }\n"
              "]\n");
    const Outcome due = archive({"due", "--before", "2025-01-02", "--format", "json"});
    EXPECT_EQ(due.exitCode, 0);
    EXPECT_NE(due.out.find("\"id\": 3"), std::string::npos);
    EXPECT_LT(due.out.find("\"id\": 3"), due.out.find("\"id\": 2")) << "the soonest first";
    EXPECT_NE(due.out.find("\"overall\": \"fail\""), std::string::npos);
    EXPECT_EQ(due.out.find("\"id\": 1"), std::string::npos) << "a site's latest only";
    EXPECT_EQ(archive({"due", "--before", "2024-06-01"}).out, "");
    // Today is after every next date here.
    EXPECT_EQ(archive({"due"}).out, archive({"due", "--before", "2100-01-01"}).out);
}

// A site whose next date cannot be told is due however far the day is: it comes first.
TEST_P(ArchiveCommandTest, DueNeverLeavesOutAnInstallationWithoutANextDate) {
    archive({"add",
             file("mill.tso", {"inspection.site=Mill", "inspection.date=2021-06-01",
                               "inspection.nextDate=2024-06-01"}),
             file("villa.tso", {"inspection.site=Villa", "inspection.date=2022-01-01"}),
             file("later.tso", {"inspection.site=Later", "inspection.date=2023-01-01",
                                "inspection.nextDate=2030-01-01"})});

    EXPECT_EQ(archive({"due", "--before", "2025-01-01"}).out,
              "2  2022-01-01  no next date  incomplete  Villa\n"
              "1  2021-06-01  2024-06-01    incomplete  Mill\n");
    EXPECT_EQ(archive({"due", "--before", "2000-01-01"}, "cs_CZ.UTF-8").out,
              "2  2022-01-01  bez termínu  neúplné  Villa\n");
    const Outcome json = archive({"due", "--before", "2025-01-01", "--format", "json"});
    EXPECT_NE(json.out.find("\"site\": \"Villa\",\n    \"client\": \"\",\n    \"date\": "
                            "\"2022-01-01\",\n    \"nextDate\": null,\n    \"overall\": "
                            "\"incomplete\",\n    \"noNextDate\": true\n"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"nextDate\": \"2024-06-01\",\n    \"overall\": \"incomplete\",\n "
                            "   \"noNextDate\": false\n"),
              std::string::npos)
        << json.out;
    // list keeps its own form.
    EXPECT_EQ(archive({"list", "--site", "Villa"}).out, "2  2022-01-01  -  incomplete  Villa\n");
}

TEST_P(ArchiveCommandTest, HistoryGivesTheValuesOldestFirstAndTheTableMarksTrends) {
    archive({"add", file("b.tso", judgedCircuit("Villa", "2024-01-01"), {0.6}),
             file("a.tso", judgedCircuit("Villa", "2022-01-01"), {0.5}),
             file("c.tso", judgedCircuit("Villa", "2026-01-01"), {1.5})});

    const Outcome json = archive({"history", "--site", "Villa", "--circuit", "kitchen", "--symbol",
                                  "Z_S", "--format", "json"});
    EXPECT_EQ(json.exitCode, 0);
    const auto entry = [](const std::string& date, int id, const std::string& value,
                          const std::string& trend) {
        return "  {\n    \"date\": \"" + date + "\",\n    \"id\": " + std::to_string(id) +
               ",\n    \"symbol\": \"Z_S\",\n    \"value\": " + value +
               ",\n    \"unit\": \"Ω\",\n    \"verdict\": \"pass\",\n    \"over\": false,"
               "\n    \"limit\": \"≤ 2.87 Ω\",\n    \"limitMin\": null,\n    \"limitMax\": "
               "2.875,\n    \"trend\": " +
               trend + "\n  }";
    };
    EXPECT_EQ(json.out, "[\n" + entry("2022-01-01", 2, "0.5", "false") + ",\n" +
                            entry("2024-01-01", 1, "0.6", "false") + ",\n" +
                            entry("2026-01-01", 3, "1.5", "true") + "\n]\n");

    EXPECT_EQ(archive({"history", "--site", "Villa", "--circuit", "kitchen", "--symbol", "Z_S"},
                      "cs_CZ.UTF-8")
                  .out,
              "2022-01-01  2  Z_S  0,5 Ω  vyhovuje\n"
              "2024-01-01  1  Z_S  0,6 Ω  vyhovuje\n"
              "2026-01-01  3  Z_S  1,5 Ω  vyhovuje  trend\n");
}

TEST_P(ArchiveCommandTest, HistoryJsonKeepsAReadingOverRangeAndAValueWithoutLimit) {
    writeFile(dir_.path("over.tso"),
              inspectionFile(judgedCircuit("Villa", "2024-01-01"), {0.5}, 199.9e6, true));
    archive({"add", dir_.path("over.tso")});

    EXPECT_EQ(
        archive({"history", "--site", "Villa", "--circuit", "kitchen", "--symbol", "R_ISO"}).out,
        "2024-01-01  1  R_ISO  >199900000 Ω  pass\n");
    EXPECT_EQ(archive({"history", "--site", "Villa", "--circuit", "kitchen", "--symbol", "R_ISO",
                       "--format", "json"})
                  .out,
              "[\n  {\n    \"date\": \"2024-01-01\",\n    \"id\": 1,\n    \"symbol\": \"R_ISO\",\n"
              "    \"value\": 199900000.0,\n    \"unit\": \"Ω\",\n    \"verdict\": \"pass\",\n"
              "    \"over\": true,\n    \"limit\": \"≥ 1 MΩ\",\n    \"limitMin\": 1000000.0,\n"
              "    \"limitMax\": null,\n    \"trend\": false\n  }\n]\n");
    // Bank 2 names no breaker: nothing judged its loop impedance.
    const Outcome unjudged =
        archive({"history", "--site", "Villa", "--circuit", "2", "--format", "json"});
    EXPECT_NE(unjudged.out.find("\"verdict\": \"none\",\n    \"over\": false,\n    \"limit\": "
                                "null,\n    \"limitMin\": null,\n    \"limitMax\": null,\n"
                                "    \"trend\": false\n"),
              std::string::npos)
        << unjudged.out;
}

TEST_P(ArchiveCommandTest, SitesAndCircuitsListWhatTheArchiveKnows) {
    std::vector<std::string> javorova = judgedCircuit("Javorová 12, Brno", "2024-01-01");
    javorova.push_back("inspection.client=Stavby Říha");
    archive({"add", file("villa.tso", judgedCircuit("Villa", "2022-01-01")),
             file("javorova.tso", javorova)});

    EXPECT_EQ(archive({"sites"}).out,
              "Javorová 12, Brno  Stavby Říha  2024-01-01\n"
              "Villa              -            2022-01-01\n");
    EXPECT_EQ(archive({"sites", "--format", "json"}).out,
              "[\n  {\n    \"site\": \"Javorová 12, Brno\",\n    \"client\": \"Stavby Říha\",\n"
              "    \"latestDate\": \"2024-01-01\"\n  },\n  {\n    \"site\": \"Villa\",\n"
              "    \"client\": \"\",\n    \"latestDate\": \"2022-01-01\"\n  }\n]\n");
    EXPECT_EQ(archive({"circuits", "--site", "javorova 12, brno"}).out,
              "kitchen  R_ISO Z_S\n"
              "2        Z_S\n");
    EXPECT_EQ(archive({"circuits", "--site", "Villa", "--format", "json"}).out,
              "[\n  {\n    \"circuit\": \"kitchen\",\n    \"symbols\": [\n      \"R_ISO\",\n"
              "      \"Z_S\"\n    ]\n  },\n  {\n    \"circuit\": \"2\",\n    \"symbols\": [\n"
              "      \"Z_S\"\n    ]\n  }\n]\n");
}

TEST_P(ArchiveCommandTest, SiteAndClientAreFoundWithoutCaseOrAccents) {
    std::vector<std::string> javorova = judgedCircuit("Javorová 12, Brno", "2024-01-01");
    javorova.push_back("inspection.client=Stavby Říha");
    archive({"add", file("villa.tso", judgedCircuit("Villa", "2022-01-01")),
             file("javorova.tso", javorova)});
    const std::string javorovaRow =
        "2  2024-01-01  -  incomplete  Javorová 12, Brno  Stavby Říha\n";

    const struct {
        std::vector<std::string> args;
        std::string out;
    } found[] = {
        {{"list", "--site", "javorova 12, brno"}, javorovaRow},
        {{"list", "--site", "JAVOROVÁ 12, BRNO"}, javorovaRow},
        {{"list", "--client", "stavby riha"}, javorovaRow},
        {{"list", "--site", "villa", "--client", "stavby riha"}, ""},
        {{"history", "--site", "javorova 12, brno", "--circuit", "kitchen", "--symbol", "Z_S"},
         "2024-01-01  2  Z_S  0.5 Ω  pass\n"},
    };
    for (const auto& c : found) {
        SCOPED_TRACE(c.args[2]);
        const Outcome outcome = archive(c.args);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
    }

    const struct {
        std::vector<std::string> args;
        const char* message;
    } unknown[] = {
        {{"list", "--site", "Javorova 13, Brno"}, "no site 'Javorova 13, Brno' in the archive"},
        {{"circuits", "--site", "Mill"}, "no site 'Mill' in the archive"},
        {{"history", "--site", "Mill", "--circuit", "kitchen"}, "no site 'Mill' in the archive"},
        {{"history", "--site", "villa", "--circuit", "hall"}, "no circuit 'hall' at site 'Villa'"},
    };
    for (const auto& c : unknown) {
        SCOPED_TRACE(c.message);
        const Outcome outcome = archive(c.args);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, std::string("kadenza-cli: ") + c.message + "\n");
    }
}

TEST_P(ArchiveCommandTest, ExportGivesTheFileBackByteForByteAndReportMakesItsPdf) {
    const std::string villa = file("villa.tso", judgedCircuit("Villa", "2024-01-01"));
    archive({"add", villa});

    EXPECT_EQ(archive({"export", "1", dir_.path("back.tso")}).exitCode, 0);
    EXPECT_EQ(readFile(dir_.path("back.tso")), readFile(villa));
    EXPECT_EQ(archive({"report", "1", dir_.path("report.pdf"), "--lang", "en"}).exitCode, 0);
    EXPECT_EQ(readFile(dir_.path("report.pdf")).substr(0, 5), "%PDF-");

    const Outcome missing = archive({"export", "7", dir_.path("seven.tso")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "kadenza-cli: No inspection 7 in the archive\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.path("seven.tso")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveCommandTest, bothEngines, engineName);

// Failures that do not depend on the engine.
class ArchiveCommandErrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(cliTool().empty()) << "KADENZA_BIN_DIR names the folder of kadenza-cli";
    }

    Outcome run(const std::vector<std::string>& args, const std::string& environment = "") {
        return runCli(cliTool(), args, dir_, "C", environment);
    }

    TempDir dir_;
};

TEST_F(ArchiveCommandErrorTest, WrongArgumentsAreRefusedBeforeTheArchiveIsTouched) {
    const std::string archive = dir_.path("archive.sqlite");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"archive", "--archive", archive},
         "missing archive command: add, list, due, history, sites, circuits, export or report"},
        {{"archive", "--archive", archive, "purge"},
         "unknown archive command 'purge' (see kadenza-cli archive --help)"},
        {{"archive", "--archive", archive, "add"}, "missing data file"},
        {{"archive", "--archive", archive, "list", "--before", "2024-01-01"},
         "option --before does not go with archive list"},
        {{"archive", "--archive", archive, "list", "--format", "csv"},
         "invalid format 'csv': expected table or json"},
        {{"archive", "--archive", archive, "due", "--before", "2024-02-30"},
         "invalid date '2024-02-30': expected YYYY-MM-DD"},
        {{"archive", "--archive", archive, "history", "--site", "Villa"},
         "missing option --circuit"},
        {{"archive", "--archive", archive, "circuits"}, "missing option --site"},
        {{"archive", "--archive", archive, "export", "0", "out.tso"},
         "invalid inspection id '0': expected a number from 1"},
        {{"archive", "--archive", archive, "export", "1"}, "missing output file"},
        {{"archive", "--archive", archive, "report", "1", "a.pdf", "b.pdf"},
         "unexpected argument 'b.pdf'"},
        {{"archive", "--archive", "", "list"},
         "option --archive needs a path or a postgresql:// URI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        expectFailure(run(c.args), 1, c.message);
    }
    EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(ArchiveCommandErrorTest, AnArchiveThatCannotServeIsReportedWithItsOwnStatus) {
    const std::string notes = dir_.path("notes.txt");
    writeFile(notes, std::string(8192, 'x'));
    expectFailure(run({"archive", "--archive", notes, "list"}), 2,
                  notes + " is not an archive of inspections");
    EXPECT_EQ(readFile(notes), std::string(8192, 'x'));

    const std::string archive = dir_.path("archive.sqlite");
    writeFile(dir_.path("villa.tso"), inspectionFile({"inspection.site=Villa"}));
    run({"archive", "--archive", archive, "add", dir_.path("villa.tso")});
    expectFailure(run({"archive", "--archive", archive, "export", "1", archive}), 1,
                  archive + " is the input file " + archive);

    // A socket folder without a server: refused at once.
    const Outcome unreachable =
        run({"archive", "--archive", "postgresql:///kadenza?host=" + dir_.path(""), "due"});
    EXPECT_EQ(unreachable.exitCode, 8);
    EXPECT_NE(unreachable.err.find("Cannot reach the archive's server"), std::string::npos);
}

TEST_F(ArchiveCommandErrorTest, NoMessageShowsThePassword) {
    std::vector<std::string> uris = {"postgresql://novak:Tajne-Heslo@[::1/kadenza",
                                     "postgresql://novak:Tajne-Heslo@127.0.0.1:1/kadenza"};
    if (PostgresServer* server = sharedPostgresServer()) {
        uris.push_back(server->passwordUri("postgres", "Spatne-Heslo"));
    }
    for (const std::string& uri : uris) {
        SCOPED_TRACE(uri);
        const Outcome outcome = run({"archive", "--archive", uri, "list"});
        EXPECT_EQ(outcome.exitCode, 8);
        EXPECT_EQ(outcome.err.rfind("kadenza-cli: Cannot reach the archive's server: ", 0), 0u);
        EXPECT_EQ(outcome.err.find("Heslo"), std::string::npos) << outcome.err;
    }
}

// An archive file its user may not write: a copy on a read-only medium, whose folder takes no
// file either, or a file kept read-only in the user's own folder. Root may write anything, so
// the commands run as nobody.
class ReadOnlyArchiveTest : public ArchiveCommandErrorTest,
                            public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        ArchiveCommandErrorTest::SetUp();
        {
            const auto archive = Archive::open(archive_);
            archive->add(inspectionFile(judgedCircuit("Villa", "2024-01-01")));
            archive->add(inspectionFile({"inspection.site=Mill"}));
        }
        ASSERT_EQ(::chmod(dir_.path("").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(dir_.path("out").c_str(), 0777), 0);
        ASSERT_EQ(::chmod(dir_.path("out").c_str(), 0777), 0);
        ASSERT_EQ(::chmod(archive_.c_str(), 0444), 0);
        if (folderWritable()) {
            ASSERT_TRUE(::geteuid() != 0 ||
                        ::chown(dir_.path("medium").c_str(), nobody, nobody) == 0);
        } else {
            ASSERT_EQ(::chmod(dir_.path("medium").c_str(), 0555), 0);
        }
        bytes_ = readFile(archive_);
    }

    void TearDown() override { ::chmod(dir_.path("medium").c_str(), 0755); }

    // A copy of the tool runs, so that the user need not reach the build folder, which may lie
    // in a folder only its owner may enter.
    Outcome asUser(std::vector<std::string> args) {
        args.insert(args.begin(), {"archive", "--archive", archive_});
        if (::geteuid() != 0) {
            return run(args);
        }
        const std::string tool = dir_.path("kadenza-cli");
        std::filesystem::copy_file(cliTool(), tool,
                                   std::filesystem::copy_options::overwrite_existing);
        return runCli(tool, args, dir_, "C",
                      "setpriv --reuid=nobody --regid=nogroup --clear-groups env");
    }

    static constexpr uid_t nobody = 65534;
    static bool folderWritable() { return GetParam(); }

    const std::string archive_ = dir_.path("medium/archive.sqlite");
    std::string bytes_;
};

TEST_P(ReadOnlyArchiveTest, EveryCommandThatReadsWorksAndAddSaysItIsReadOnly) {
    const struct {
        std::vector<std::string> args;
        std::string out;
    } reads[] = {
        {{"list"}, "2  -           -  incomplete  Mill\n1  2024-01-01  -  incomplete  Villa\n"},
        {{"due"},
         "1  2024-01-01  no next date  incomplete  Villa\n"
         "2  -           no next date  incomplete  Mill\n"},
        {{"history", "--site", "Villa", "--circuit", "kitchen", "--symbol", "Z_S"},
         "2024-01-01  1  Z_S  0.5 Ω  pass\n"},
        {{"export", "1", dir_.path("out/villa.tso")}, ""},
        {{"report", "2", dir_.path("out/mill.pdf"), "--lang", "en"}, ""},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.args.front());
        const Outcome outcome = asUser(c.args);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
    }
    EXPECT_EQ(readFile(dir_.path("out/villa.tso")),
              inspectionFile(judgedCircuit("Villa", "2024-01-01")));
    EXPECT_EQ(readFile(dir_.path("out/mill.pdf")).substr(0, 5), "%PDF-");

    writeFile(dir_.path("out/barn.tso"), inspectionFile({"inspection.site=Barn"}));
    expectFailure(asUser({"add", dir_.path("out/barn.tso")}), 2,
                  "The archive " + archive_ + " is read-only");
    EXPECT_EQ(readFile(archive_), bytes_);
}

INSTANTIATE_TEST_SUITE_P(Folders, ReadOnlyArchiveTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WritableFolder" : "ReadOnlyMedium";
                         });

TEST_F(ArchiveCommandErrorTest, WithoutArchiveTheEnvironmentNamesIt) {
    writeFile(dir_.path("villa.tso"), inspectionFile({"inspection.site=Villa"}));

    const Outcome byDataHome = run({"archive", "add", dir_.path("villa.tso")},
                                   "env -u KADENZA_ARCHIVE XDG_DATA_HOME=" + dir_.path("data"));
    const Outcome byVariable =
        run({"archive", "list"}, "KADENZA_ARCHIVE=" + dir_.path("data/kadenza/archive.sqlite"));

    EXPECT_EQ(byDataHome.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir_.path("data/kadenza/archive.sqlite")));
    EXPECT_EQ(byVariable.out, "1  -  -  incomplete  Villa\n");
}

}  // namespace
}  // namespace kadenza::test
