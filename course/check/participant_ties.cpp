#include "course/check/participant_ties.h"

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace zerizo::course {

namespace {

// The check a row came in: a file not recorded yet after every recorded one.
std::size_t check_of(const Submission& s)
{
    return s.run == 0 ? std::numeric_limits<std::size_t>::max() : s.run;
}

const LmsParticipant* worksheet_row(const std::string& number,
                                    const std::vector<LmsParticipant>& participants)
{
    for (const LmsParticipant& p : participants)
        if (p.participant == number)
            return &p;
    return nullptr;
}

// When a participant's folder first pointed at a student: by its check,
// and in one check a participant of the worksheets before one they do
// not have (as the worksheets list the assignment's participants).
using ClaimRank = std::pair<std::size_t, int>;

// What the rows of one participant say, in the order of the record.
struct ParticipantRows {
    std::vector<Submission*> rows;
    // Of each row: the student its folder points at on its own (its
    // worksheet row, else its name), and the student its name alone is.
    std::vector<std::optional<std::size_t>> points;
    std::vector<std::optional<std::size_t>> named;
    std::optional<std::size_t> tie;  // by a worksheet, the first the record holds
    // The first time the folder pointed at a student, and him.
    ClaimRank claim_rank;
    std::optional<std::size_t> claim;
};

std::map<std::string, ParticipantRows> rows_by_participant(
    const std::vector<Submission*>& rows, const ClassList& list,
    const std::vector<LmsParticipant>& participants)
{
    std::map<std::string, std::size_t> by_id;
    for (std::size_t i = 0; i < list.students.size(); ++i)
        by_id.emplace(list.students[i].id, i);
    std::map<std::string, ParticipantRows> of;
    for (Submission* s : rows) {
        const LmsParticipant* in_worksheet = worksheet_row(s->lms_participant, participants);
        if (s->lms_participant.empty() || (in_worksheet && in_worksheet->anonymous))
            continue;
        ParticipantRows& p = of[s->lms_participant];
        p.rows.push_back(s);
        p.points.push_back(student_of_lms_folder(*s, list, participants));
        p.named.push_back(student_named(s->lms_name, list));
        if (const auto tied = by_id.find(s->worksheet_student); !p.tie && tied != by_id.end())
            p.tie = tied->second;
        const ClaimRank rank{check_of(*s), in_worksheet ? 0 : 1};
        if (p.points.back() && (!p.claim || rank < p.claim_rank)) {
            p.claim_rank = rank;
            p.claim = p.points.back();
        }
    }
    // A participant whose rows hold no tie: the worksheets' as they are.
    for (auto& [number, p] : of)
        if (const LmsParticipant* row = worksheet_row(number, participants); !p.tie && row)
            p.tie = student_identified(*row, list);
    return of;
}

// Whom the name claims of the participants tied to nobody give each
// student: the participants tied to him by a worksheet, else those that
// pointed at him first.
struct NameClaims {
    std::set<std::size_t> tied;                    // students a worksheet ties a participant to
    std::map<std::size_t, ClaimRank> first;        // student -> when he was first claimed
    std::map<std::size_t, std::size_t> claimants;  // student -> participants claiming him then
};

NameClaims name_claims(const std::map<std::string, ParticipantRows>& of, const ClassList& list,
                       const std::vector<LmsParticipant>& participants)
{
    NameClaims claims;
    for (const auto& [number, p] : of)
        if (p.tie)
            claims.tied.insert(*p.tie);
    // A worksheet's participant who handed in nothing ties his student too.
    for (const LmsParticipant& p : participants)
        if (!p.anonymous)
            if (const std::optional<std::size_t> student = student_identified(p, list))
                claims.tied.insert(*student);
    for (const auto& [number, p] : of) {
        if (p.tie || !p.claim)
            continue;
        const auto [at, added] = claims.first.emplace(*p.claim, p.claim_rank);
        if (!added && p.claim_rank < at->second) {
            at->second = p.claim_rank;
            claims.claimants[*p.claim] = 0;
        }
        if (p.claim_rank == at->second)
            ++claims.claimants[*p.claim];
    }
    return claims;
}

}  // namespace

void tie_to_worksheets(const std::vector<Submission*>& rows, const ClassList& list,
                       const std::vector<LmsParticipant>& participants)
{
    if (list.from_collection)
        return;
    for (Submission* s : rows) {
        if (s->lms_participant.empty() || !s->worksheet_student.empty())
            continue;
        for (const LmsParticipant& p : participants)
            if (p.participant == s->lms_participant && !p.anonymous)
                if (const std::optional<std::size_t> student = student_identified(p, list)) {
                    s->worksheet_student = list.students[*student].id;
                    break;
                }
    }
}

void settle_participants(const std::vector<Submission*>& rows, const ClassList& list,
                         const std::vector<LmsParticipant>& participants)
{
    if (list.from_collection)
        return;
    const std::map<std::string, ParticipantRows> of = rows_by_participant(rows, list, participants);
    const NameClaims claims = name_claims(of, list, participants);
    for (const auto& [number, p] : of) {
        std::optional<std::size_t> student = p.tie;
        // A participant tied to nobody that pointed at a student.
        SubmitterBy untied = SubmitterBy::none;
        if (!student && p.claim) {
            const std::size_t claimed = *p.claim;
            if (claims.tied.contains(claimed) || p.claim_rank > claims.first.at(claimed))
                untied = SubmitterBy::taken_name;
            else if (claims.claimants.at(claimed) > 1)
                untied = SubmitterBy::shared_name;
            else
                student = claimed;
        }
        for (std::size_t i = 0; i < p.rows.size(); ++i) {
            Submission& s = *p.rows[i];
            s.submitter.clear();
            s.submitter_by = SubmitterBy::none;
            if (student) {
                // Said on the row where the folder's own name is another
                // student's: the file of one who took a classmate's name.
                // (A worksheet that shows the participant with another's
                // e-mail is the participant's conflict, said with his
                // identity in the learning system's files.)
                const bool elsewhere = p.named[i] && *p.named[i] != *student;
                s.submitter = list.students[*student].id;
                s.submitter_by = elsewhere ? SubmitterBy::tied_participant : SubmitterBy::lms_folder;
            } else if (p.points[i]) {
                s.submitter_by = untied;
            }
        }
    }
}

}  // namespace zerizo::course
