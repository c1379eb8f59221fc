#include "course/make/make_plan.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "course/base/safe_name.h"
#include "course/base/text_encoding.h"
#include "course/make/key_words.h"
#include "generator/generator.h"
#include "generator/random_generator.h"

namespace zerizo::course {

namespace {

std::string line_of(const RosterLine& line)
{
    return "řádek " + std::to_string(line.line);
}

// The roster gives the student the key word he has: the same as last time,
// none (he keeps his), or the one he got for it.
bool unchanged_key(const RosterLine& line, const CourseStudent& student)
{
    return line.key.empty() || line.key == student.roster_key ||
           key_word_as_used(line.key) == student.key;
}

std::string who(const RosterLine& line)
{
    return "student „" + line.id + "“ (" + line_of(line) + ")";
}

// The values given and the student who has each, for a person.
using Owners = std::map<std::uint16_t, std::string>;

// The key word of a student who gets a new assignment, as the roster gives
// it: his own, or a proposal when he has none or his is refused (a refusal
// unless the proposal is taken). Empty when no key word can be found: a
// refusal. `taken` holds the values of `owners`. A proposal taken is told
// with the others in the summary (course/make/key_word_tables.h).
std::string key_for(const RosterLine& line, const Owners& owners, const TakenValues& taken,
                    const PlanChoices& choices, Plan& plan)
{
    if (line.key.empty()) {
        std::string key = proposed_key_word(line.id, taken);
        if (key.empty())
            plan.refusals.push_back(line_of(line) + ": pro studenta „" + line.id +
                                    "“ se nenašlo volné heslo; dejte mu je v seznamu");
        return key;
    }
    std::string problem;
    if (const Problem fault = key_word_fault(line.key)) {
        problem = line_of(line) + ": " + *fault;
    } else {
        const auto collision = owners.find(*key_word_value(key_word_as_used(line.key)));
        if (collision == owners.end())
            return line.key;
        problem = line_of(line) + ": heslo " + line.key + " dává stejné zadání jako " +
                  collision->second;
    }
    std::string proposal = proposed_key_word(line.key, taken);
    if (proposal.empty())
        plan.refusals.push_back(problem.append("; volné heslo se nenašlo"));
    else if (!choices.accept_proposals)
        plan.refusals.push_back(problem.append("; navrhuji ").append(proposal));
    // A proposal refused is held all the same, so that later lines are
    // checked against it.
    return proposal;
}

using ById = std::map<std::string, const CourseStudent*>;

// The values given and who has each, `taken` holding the same.
struct GivenValues {
    Owners owners;
    TakenValues taken;
};

// The values that no new assignment may get: first those of the students
// who keep theirs, then every value that the course has given, which the
// collections hold, also for a student who leaves or changes his key word.
// A student who left is a refusal unless the choices allow changes.
GivenValues given_values(const Roster& roster, const std::vector<CourseStudent>& existing,
                         const ById& by_id, const PlanChoices& choices, Plan& plan)
{
    GivenValues given;
    std::set<std::string> in_roster;
    for (const RosterLine& line : roster.lines) {
        in_roster.insert(line.id);
        const auto found = by_id.find(line.id);
        if (found != by_id.end() && unchanged_key(line, *found->second)) {
            given.owners[found->second->value] = who(line);
            take(given.taken, found->second->value);
        }
    }
    for (const CourseStudent& s : existing) {
        given.owners.emplace(s.value, "student „" + s.id + "“ (course.csv)");
        take(given.taken, s.value);
        if (in_roster.count(s.id) == 0) {
            if (!choices.allow_changes)
                plan.refusals.push_back("student „" + s.id +
                                        "“ má zadání, ale v seznamu už není (--allow-changes "
                                        "jej z kurzu vyřadí; sbírky jej podrží)");
            plan.table_changes = true;
        }
    }
    return given;
}

// A student the course has, as `p` with his name and e-mail as the roster
// gives them now. True when he keeps his assignment, also when a key word
// changed without the choices allowing it (a refusal); false when he gets
// a new one.
bool planned_as_kept(const RosterLine& line, const CourseStudent& student,
                     const PlanChoices& choices, Plan& plan, Planned& p)
{
    p.student = student;
    if (p.student.name != line.name || p.student.email != line.email) {
        p.student.name = line.name;
        p.student.email = line.email;
        plan.table_changes = true;
    }
    if (unchanged_key(line, p.student))
        return true;
    if (!choices.allow_changes) {
        plan.refusals.push_back(line_of(line) + ": student „" + line.id +
                                "“ už má zadání s heslem " + p.student.key + "; nové heslo " +
                                line.key + " by mu dalo jiné (--allow-changes je vezme)");
        return true;
    }
    plan.table_changes = true;
    return false;
}

// A new assignment for `p`: the key word of the roster's line or a
// proposal, with its value, now given, and its variant; no key word when
// none is found (a refusal).
void give_new_assignment(const RosterLine& line, GivenValues& given, const PlanChoices& choices,
                         Plan& plan, Planned& p)
{
    p.make = true;
    p.student.roster_key = line.key;
    const std::string key = key_for(line, given.owners, given.taken, choices, plan);
    if (key.empty())
        return;
    p.student.key = key_word_as_used(key);
    p.student.value = *key_word_value(p.student.key);
    p.student.variant = variant_number(RandomGenerator().choose_variant(p.student.value));
    given.owners[p.student.value] = who(line);
    take(given.taken, p.student.value);
}

}  // namespace

Plan plan_course(const Roster& roster, const std::vector<CourseStudent>& existing,
                 const PlanChoices& choices)
{
    Plan plan;
    ById by_id;
    for (const CourseStudent& s : existing)
        by_id[s.id] = &s;
    GivenValues given = given_values(roster, existing, by_id, choices, plan);
    UsedNames folders;
    for (const CourseStudent& s : existing)
        folders.take(s.folder);

    for (const RosterLine& line : roster.lines) {
        Planned p;
        const auto found = by_id.find(line.id);
        if (found != by_id.end()) {
            if (planned_as_kept(line, *found->second, choices, plan, p)) {
                plan.students.push_back(std::move(p));
                continue;
            }
        } else {
            p.student.id = line.id;
            p.student.name = line.name;
            p.student.email = line.email;
            p.student.folder = unique_safe_name(line.id, folders);
            p.new_in_course = true;
        }
        give_new_assignment(line, given, choices, plan, p);
        plan.students.push_back(std::move(p));
    }
    return plan;
}

}  // namespace zerizo::course
