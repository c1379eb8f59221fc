// Which student each participant of the learning system is, decided over
// the whole record rather than by each folder on its own.
//
// A folder "Full Name_participant_assignsubmission_file" names its student
// twice: by the participant, a number that the learning system gives and
// no student chooses, and by the full name, which a student may set to a
// classmate's. So the participant decides, once it is tied to a student:
//   - by a worksheet: the participant's row has the student's e-mail, ID
//     number or username (a student can set his name, not another's
//     e-mail). The first tie that the record holds stands
//     (Submission::worksheet_student): a later worksheet that shows the
//     participant with another student's e-mail moves nothing;
//   - else by its folder's full name (or its worksheet row's) in the first
//     check that showed the participant with a student's name, when no
//     other participant showed that student's name in that check or
//     earlier and no worksheet ties another participant to him. In one
//     check a participant that a worksheet has comes before one that no
//     worksheet has (a folder of another group, say): the worksheets list
//     the assignment's participants as the learning system knows them.
// A file of a tied participant is its student's whatever name its folder
// has now (tied_participant where the folder's name is another student's). A file of a participant tied to nobody, under the name
// of a student whom another participant is tied to, is nobody's and no
// candidate of the student whose sheet it holds (taken_name). Participants
// that first showed one student's name in the same check, none of them
// tied otherwise, are all nobody's (shared_name). The teacher is told of
// each (course/check/student_outcomes.h).
//
// What stays undecidable: in the first check that shows a student's name,
// with no worksheet, the folder of a participant who took the name of a
// classmate that has handed in nothing (before or in that check) is taken
// for that classmate, for nothing in the download tells them apart. When
// the classmate's own folder comes in a later check, that one is said to
// the teacher as taken_name; a worksheet given to any check settles both by
// their e-mails, and every row of the record is settled again by it. No
// warning is given for each participant known by his name alone: in a
// class checked without worksheets that is every participant of every
// check, and the one case that matters looks like all the others.
#ifndef ZERIZO_COURSE_CHECK_PARTICIPANT_TIES_H
#define ZERIZO_COURSE_CHECK_PARTICIPANT_TIES_H

#include <vector>

#include "course/check/class_list.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

// Fills the worksheet_student of every row of a participant that has none
// yet and that a worksheet given ties to a student by an identifier.
void tie_to_worksheets(const std::vector<Submission*>& rows, const ClassList& list,
                       const std::vector<LmsParticipant>& participants);

// The submitter of every row of a learning system's folder (neither
// anonymous nor of a collection) by the ties above. `rows` are the whole
// record in its order, then the files of this check not recorded yet (run
// 0), which come after every recorded check. What it gives depends on the
// rows' facts and the worksheets alone, so settling again changes nothing.
void settle_participants(const std::vector<Submission*>& rows, const ClassList& list,
                         const std::vector<LmsParticipant>& participants);

}  // namespace zerizo::course

#endif
