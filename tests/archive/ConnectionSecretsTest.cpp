#include <gtest/gtest.h>

#include <string>

#include "archive/Archive.h"
#include "archive/ArchiveError.h"
#include "archive/ConnectionSecrets.h"
#include "support/PostgresServer.h"

namespace kadenza::test {
namespace {

struct LibpqMessage {
    const char* uri;
    // What libpq said of it.
    const char* message;
    const char* shown;
};

class ConnectionSecretsTest : public ::testing::TestWithParam<LibpqMessage> {};

TEST_P(ConnectionSecretsTest, NoPartOfThePasswordOrQueryIsLeft) {
    EXPECT_EQ(withoutSecrets(GetParam().message, GetParam().uri), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    LibpqMessages, ConnectionSecretsTest,
    ::testing::Values(
        LibpqMessage{"postgresql://u:s3cret@[::1/db",
                     "end of string reached when looking for matching \"]\" in IPv6 host address "
                     "in URI: \"postgresql://u:s3cret@[::1/db\"",
                     "end of string reached when looking for matching \"]\" in IPv6 host address "
                     "in URI: \"postgresql://u@[::1/db\""},
        LibpqMessage{"postgresql://u:s3cr%zzet@host/db",
                     "invalid percent-encoded token: \"s3cr%zzet\"",
                     "invalid percent-encoded token: \"…\""},
        // The '/' ends the host for libpq: "u" is the host and the password's start its port.
        LibpqMessage{"postgresql://u:se/cret@localhost/db",
                     "invalid integer value \"se\" for connection option \"port\"",
                     "invalid integer value \"…\" for connection option \"port\""},
        // The first '@' ends the user's part for libpq: the password's end is the host's start.
        LibpqMessage{"postgresql://u:p@ss@host/db",
                     "could not translate host name \"ss@host\" to address: Name or service not "
                     "known",
                     "could not translate host name \"…\" to address: Name or service not known"},
        LibpqMessage{"postgresql://u@host/db?password=Heslo123&sslmode",
                     "missing key/value separator \"=\" in URI query parameter: \"sslmode\"",
                     "missing key/value separator \"=\" in URI query parameter: \"…\""},
        LibpqMessage{"postgresql://u:s3cret@localhost:5x/db",
                     "invalid integer value \"5x\" for connection option \"port\"",
                     "invalid integer value \"5x\" for connection option \"port\""}));

TEST(ShownUriTest, KeepsTheUserTheHostAndTheDatabaseOnly) {
    EXPECT_EQ(shownUri("postgresql://novak:Heslo@db.example.cz:5433/kadenza?sslmode=require"),
              "postgresql://novak@db.example.cz:5433/kadenza");
    EXPECT_EQ(shownUri("postgres://db/kadenza"), "postgres://db/kadenza");
    EXPECT_EQ(shownUri("postgresql://db/kadenza?password=p@ss"), "postgresql://db/kadenza");
    EXPECT_TRUE(hasPassword("postgresql://novak:@db/kadenza"));
    EXPECT_TRUE(hasPassword("postgresql://novak@db/kadenza?sslmode=require&password=x"));
    EXPECT_TRUE(hasPassword("postgresql://db/kadenza?password=p@ss"));
    EXPECT_FALSE(hasPassword("postgresql://novak@db/kadenza?sslmode=require"));
}

// What opening the archive says, from a real libpq and a real server.
std::string openingMessage(const std::string& uri) {
    try {
        Archive::open(uri);
    } catch (const ArchiveError& error) {
        return error.what();
    }
    return "opened";
}

TEST(PasswordInMessagesTest, NoFailureToConnectShowsThePassword) {
    const std::string secret = "Tajne-Heslo-42";
    const struct {
        std::string uri;
        std::string start;
    } cases[] = {
        {"postgresql://novak:" + secret + "@[::1/kadenza",
         "Cannot reach the archive's server: end of string reached when looking for matching "
         "\"]\" in IPv6 host address in URI: \"postgresql://novak@[::1/kadenza\""},
        {"postgresql://novak:Tajne/Heslo-42@127.0.0.1/kadenza",
         "Cannot reach the archive's server: invalid integer value \"…\""},
        {"postgresql://novak:" + secret + "@127.0.0.1:1/kadenza",
         "Cannot reach the archive's server: connection to server at \"127.0.0.1\", port 1 "
         "failed: Connection refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        const std::string message = openingMessage(c.uri);
        EXPECT_EQ(message.substr(0, c.start.size()), c.start);
        EXPECT_EQ(message.find("Heslo"), std::string::npos) << message;
    }

    PostgresServer* server = sharedPostgresServer();
    if (server == nullptr) {
        GTEST_SKIP() << "PostgreSQL's programs are not installed";
    }
    EXPECT_EQ(openingMessage(server->passwordUri("postgres", PostgresServer::password)), "opened");
    const std::string wrong = openingMessage(server->passwordUri("postgres", "Spatne-Heslo"));
    EXPECT_NE(wrong.find("password authentication failed for user \"keeper\""), std::string::npos)
        << wrong;
    EXPECT_EQ(wrong.find("Heslo"), std::string::npos) << wrong;
}

}  // namespace
}  // namespace kadenza::test
