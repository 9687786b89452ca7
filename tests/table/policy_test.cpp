// Tests of grading policies: weights, homework rules, dropped scores, the pass
// mark and letters, against arithmetic done by hand.
#include "policy.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "grade.h"

namespace {

// A null weights string keeps the default weights. The rule counts as given only when it is not
// median, so a median policy built here leaves that flag as a default Policy() has it.
Policy policy_of(const char* weights, Homework_rule rule, std::size_t drop) {
    Policy p;
    if (weights != nullptr) {
        // The check fails the calling test at the point where a case's weight string is refused,
        // and the streamed string names which one it was.
        EXPECT_TRUE(parse_weights(weights, p)) << weights;
    }
    p.rule = rule;
    p.rule_given = rule != Homework_rule::median;
    p.drop_lowest = drop;
    return p;
}

TEST(PolicyTest, GradesUnderEachPolicyAsByHand) {
    struct Case {
        const char* weights;
        Homework_rule rule;
        std::size_t drop;
        Student_info s;
        double grade;
    };
    const Homework_rule median = Homework_rule::median, mean = Homework_rule::mean;
    // Weights are taken as fractions of their sum. For "1,1,2" with median 50 of {100, 0, 50}:
    // 0.25 * 60 + 0.25 * 80 + 0.5 * 50 = 60. For "0,0,1" dropping 2 of {10, 20, 30, 40}: the mean
    // of 30 and 40 is 35.
    const Case cases[] = {
        // 0.3 * 70 + 0.3 * 80 + 0.4 * 90 (the mean of 90 and 85 is 87.5; 85 dropped)
        {"30,30,40", mean, 1, {"Ann", 70, 80, {90, 85}}, 81},
        {"30,30,40", mean, 0, {"Ann", 70, 80, {90, 85}}, 80},
        {"0.3,0.3,0.4", mean, 0, {"Ann", 70, 80, {90, 85}}, 80}, // fractions of their sum
        {"1,1,2", median, 0, {"Ann", 60, 80, {100, 0, 50}}, 60},
        {"0,0,1", mean, 2, {"Ann", 0, 0, {10, 20, 30, 40}}, 35},
        // dropping more scores than there are keeps the highest one
        {"0,0,1", mean, 5, {"Ann", 0, 0, {10, 40, 30}}, 40},
        {"0,0,1", median, 3, {"Ann", 0, 0, {10, 40, 30}}, 40},
        {"1,0,0", median, 0, {"Ann", 50, 90, {100}}, 50},
        {nullptr, mean, 0, {"Ann", 50, 50, {60, 70, 100}}, 0.2 * 50 + 0.4 * 50 + 0.4 * (230.0 / 3)},
    };
    for (const Case& c : cases) {
        // Several cases share a student, so the trace names the weights (or "default") and the
        // drop count of the case that fails.
        SCOPED_TRACE(std::string(c.weights ? c.weights : "default") + " drop " +
                     std::to_string(c.drop));
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since the hand sums, such as
        // 230.0 / 3, may round differently from policy_grade's own steps.
        EXPECT_DOUBLE_EQ(policy_grade(policy_of(c.weights, c.rule, c.drop), c.s), c.grade);
    }
}

TEST(PolicyTest, TheDefaultIsTodaysGradeBitForBit) {
    // Subnormal scores are where rounding is coarsest, so any change in the order of the
    // arithmetic would show as a bit difference under EXPECT_EQ.
    const Student_info records[] = {{"Cid", 81, 81, {28.5}},
                                    {"Ann", 70, 80, {90, 85}},
                                    {"Tiny", 1e-310, 3e-310, {5e-324, 7e-324}}};
    for (const Student_info& s : records) {
        EXPECT_EQ(policy_grade(Policy(), s), grade(s));
        // the default weights given as numbers are the same fractions
        EXPECT_EQ(policy_grade(policy_of("20,40,40", Homework_rule::median, 0), s), grade(s));
    }
}

// The default grade sorts a handful of scores in a room of its own: every
// count up to past that room, with ties, negative zeros and repeats, gives
// median()'s grade bit for bit.
TEST(PolicyTest, TheDefaultMedianOfEveryCountIsTodays) {
    // -0.0 and 0.0 compare equal but differ in sign bit, and the repeated 7s make ties, so the
    // median must pick the same bits that grade() picks.
    const double pool[] = {7, -0.0, 0.0, 7, 93.5, 1e-310, 100, 42.25, 7, 0.1, 88, 60, 59.99};
    const std::size_t pool_size = sizeof pool / sizeof pool[0];
    for (std::size_t n = 1; n <= 20; ++n) {
        for (std::size_t start = 0; start != pool_size; ++start) {
            Student_info s{"Ann", 70, 80, {}};
            for (std::size_t k = 0; k != n; ++k)
                s.homework.push_back(pool[(start + k * 5) % pool_size]);
            SCOPED_TRACE(::testing::Message() << n << " scores from " << start);
            EXPECT_EQ(policy_grade(Policy(), s), grade(s));
        }
    }
}

TEST(PolicyTest, NoHomeworkCannotBeGraded) {
    EXPECT_THROW(policy_grade(Policy(), Student_info{"Ann", 70, 80, {}}), std::domain_error);
    // Neither a mean rule nor dropping scores turns an empty homework list into a grade.
    EXPECT_THROW(policy_grade(policy_of("1,1,1", Homework_rule::mean, 2), {"Ann", 70, 80, {}}),
                 std::domain_error);
}

TEST(PolicyTest, ThePassMarkAndLetterBoundsHaveTheTolerance) {
    Policy p;
    // The tolerance lies between 0.96e-12 and 1.04e-12 below the mark. The same offsets are tested
    // at 50, so the tolerance does not depend on the mark.
    EXPECT_TRUE(passes(p, 60 - 0.96e-12));
    EXPECT_FALSE(passes(p, 60 - 1.04e-12));
    p.pass = 50;
    p.pass_given = true;
    EXPECT_TRUE(passes(p, 50 - 0.96e-12));
    EXPECT_FALSE(passes(p, 50 - 1.04e-12));
    // With pass set to 50, a 59 passes; the default mark of 60 no longer applies.
    EXPECT_TRUE(passes(p, 59));

    std::string reason;
    // ASSERT stops the test here, so the loop below never indexes into an empty letter scale.
    ASSERT_TRUE(parse_letters("A=90,B=80,C=70,D=60,F", p.letters, reason));
    const std::pair<double, const char*> cases[] = {
        {100, "A"},
        {90, "A"},
        {90 - 0.96e-12, "A"},
        {90 - 1.04e-12, "B"},
        {80, "B"},
        {61, "D"},
        {60, "D"},
        {59.9, "F"},
        {0, "F"},
        {-5, "F"},
    };
    // Letter bounds use the same tolerance as the pass mark, and any grade below the last bound,
    // negatives included, falls to the final label.
    for (const auto& c : cases)
        EXPECT_EQ(p.letters[letter_index(p, c.first)].label, c.second) << c.first;
}

TEST(PolicyTest, ReadsItsOptionsAndRefusesBadValues) {
    Policy p;
    EXPECT_TRUE(parse_weights("30,30,40", p));
    // Exact equality holds because 30 / 100 and 40 / 100 round to the same doubles as the literals
    // 0.3 and 0.4.
    EXPECT_EQ(p.weights[0], 0.3);
    EXPECT_EQ(p.weights[2], 0.4);
    // The refused strings cover a wrong count, a zero sum, a negative weight, text, four weights,
    // an empty string, and a value that overflows a double.
    for (const char* bad : {"1,2", "0,0,0", "1,-1,2", "a,b,c", "1,2,3,4", "", "1e309,1,1"})
        EXPECT_FALSE(parse_weights(bad, p)) << bad;

    // Every bound counts; the last label takes the rest, bare or with a
    // bound of 0 or less; characters, not bytes, are counted.
    const std::pair<const char*, std::size_t> scales[] = {
        {"P=50,F=0", 2},
        {"A=90,B=80,C=70,D=60,F", 5},
        {"A=90,F=-5", 2},
        {"\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c=50,\xc3\x9c", 2}};
    for (const auto& scale : scales) {
        std::vector<Letter> letters;
        std::string reason;
        EXPECT_TRUE(parse_letters(scale.first, letters, reason)) << scale.first;
        EXPECT_EQ(letters.size(), scale.second) << scale.first;
    }
    const std::pair<const char*, const char*> refused[] = {
        {"A=90,B=95", ""},
        {"A=90,B=90", ""},
        {"A=90,", ""},
        {"=90", ""},
        {"A90", ""}, // a bare label alone, or first
        {"F,A=90", ""},
        {"A=x", ""},
        {"A B=1", ""},
        {"LONGLABEL=1", ""},
        {"A;=1,F", ""},
        {"A=90,B=80,C=70,D=60",
         "a grade below 60 gets no letter: end the scale with a label for the rest, as in "
         "'A=90,B=80,C=70,D=60,F'"},
        {"A=90,B=80,A", "the label 'A' is given twice"},
    };
    for (const auto& r : refused) {
        std::vector<Letter> letters;
        std::string reason;
        EXPECT_FALSE(parse_letters(r.first, letters, reason)) << r.first;
        // An empty expected reason means the refusal must leave reason empty; only the last two
        // cases produce a message.
        EXPECT_EQ(reason, r.second) << r.first;
    }

    // Starting n at 7 shows that a successful parse wrote the value, and lets the refused strings
    // be checked against the same variable.
    std::size_t n = 7;
    EXPECT_TRUE(parse_count("2", n));
    EXPECT_EQ(n, 2u);
    for (const char* bad : {"-1", "1.5", "", "x", "99999999999"})
        EXPECT_FALSE(parse_count(bad, n)) << bad;
}

TEST(PolicyTest, TextNamesThePolicy) {
    Policy p = policy_of("30,30,40", Homework_rule::mean, 2);
    p.pass = 50;
    // The pass mark shows up in the text even though pass_given is left unset, while the default
    // policy's text names no pass, no drop and no mean.
    EXPECT_EQ(policy_text(p),
              "30% midterm, 30% final, 40% homework mean, lowest 2 dropped, pass 50");
    EXPECT_EQ(policy_text(Policy()), "20% midterm, 40% final, 40% homework median");
}

} // namespace
