// What the server's values read as, what bound values and COPY fields are
// sent as, and the club schema as the server gets it.
#include <gtest/gtest.h>

#include "shared/postgres_schema.h"
#include "shared/postgres_values.h"
#include "test_support.h"

namespace couloir {
namespace {

constexpr unsigned kBool = 16, kInt8 = 20, kText = 25, kFloat8 = 701, kNumeric = 1700;

TEST(PostgresValues, ReadAsSqliteGivesThem) {
    EXPECT_EQ(valueText(kBool, "t"), "1");
    EXPECT_EQ(valueText(kBool, "f"), "0");
    EXPECT_EQ(valueText(kInt8, "-42"), "-42");
    EXPECT_EQ(valueText(kFloat8, "50"), "50");
    EXPECT_EQ(valueText(kFloat8, "0.3012"), "0.3012");
    EXPECT_EQ(valueText(kFloat8, "1e+20"), "100000000000000000000");
    // Numerics as SQLite's NUMERIC columns hold them: whole numbers as integers.
    EXPECT_EQ(valueText(kNumeric, "12.50"), "12.5");
    EXPECT_EQ(valueText(kNumeric, "12.000"), "12");
    EXPECT_EQ(valueText(kNumeric, "-0.00"), "0");
    EXPECT_EQ(valueText(kNumeric, "1014"), "1014");
    EXPECT_EQ(valueText(kText, "t"), "t");
    EXPECT_TRUE(isNumericType(kNumeric));
    EXPECT_FALSE(isNumericType(kText));
}

TEST(PostgresValues, UrisAndTheirPasswords) {
    EXPECT_TRUE(isPostgresUri("postgresql://ligue@serveur/natation"));
    EXPECT_TRUE(isPostgresUri("POSTGRES://serveur/natation"));
    EXPECT_FALSE(isPostgresUri("postgresql.db"));
    EXPECT_FALSE(isPostgresUri("/home/club/postgres://x"));
    EXPECT_EQ(uriForDisplay("postgresql://ligue:s3cret@serveur:5432/natation"), "postgresql://ligue@serveur:5432/natation");
    EXPECT_EQ(uriForDisplay("postgresql://serveur:5432/natation"), "postgresql://serveur:5432/natation");
    EXPECT_EQ(uriForDisplay("postgresql://ligue@serveur/natation?host=/run/a:b"), "postgresql://ligue@serveur/natation?host=/run/a:b");
}

TEST(PostgresValues, BoundAndCopiedValuesReadBackExactly) {
    EXPECT_EQ(parameterText(FieldValue{0.1 + 0.2}), "0.30000000000000004");
    EXPECT_EQ(parameterText(FieldValue{std::int64_t{-7}}), "-7");
    std::string line;
    appendCopyField(line, FieldValue{std::string("a\\b\tc\nd\re")});
    line += '\t';
    appendCopyField(line, FieldValue{});
    line += '\t';
    appendCopyField(line, FieldValue{2.5});
    EXPECT_EQ(line, "a\\\\b\\tc\\nd\\re\t\\N\t2.5");
}

TEST(PostgresSchema, TheClubScriptTranslated) {
    std::string script = postgresScript(test::clubDatabaseScript());
    EXPECT_EQ(script.find("NOCASE"), std::string::npos);
    EXPECT_EQ(script.find("INTEGER"), std::string::npos);
    EXPECT_NE(script.find("Num bigint PRIMARY KEY"), std::string::npos);
    EXPECT_NE(script.find("Mixte      boolean NOT NULL DEFAULT false"), std::string::npos);
    EXPECT_NE(script.find("LastClose boolean NOT NULL DEFAULT true"), std::string::npos);
    EXPECT_NE(script.find("Tps                  double precision"), std::string::npos);
    // A counter's trigger comes before the reference rows go in.
    std::size_t trigger = script.find("CREATE TRIGGER Club_Num_counter");
    ASSERT_NE(trigger, std::string::npos);
    EXPECT_LT(trigger, script.find("INSERT INTO Club"));
    // Quoted texts are left as they are, comments dropped.
    std::string small = postgresScript("-- INTEGER comment\nCREATE TABLE T (Num INTEGER PRIMARY KEY, Nom TEXT COLLATE NOCASE);\n"
                                       "INSERT INTO T (Nom) VALUES ('INTEGER REAL l''TEXT');");
    EXPECT_EQ(small.find("INTEGER comment"), std::string::npos);
    EXPECT_NE(small.find("('INTEGER REAL l''TEXT')"), std::string::npos);
    EXPECT_NE(small.find("Nom citext COLLATE \"C\""), std::string::npos);
    EXPECT_NE(small.find("FOR EACH ROW WHEN (NEW.Num IS NULL) EXECUTE FUNCTION couloir_next_counter('num')"),
              std::string::npos);
}

}  // namespace
}  // namespace couloir
