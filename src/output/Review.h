#pragma once
// The review page of a form whose script says Review=Yes: after the last page,
// Submit first shows the form text exactly as it will be mailed, each section
// with an Edit link to its page; Submit there sends, "< Back" returns to the
// last page. It is a state of the main window (NextButtonRole::SendReviewed).
#include <optional>

#include "model/Program.h"
#include "shell/WorkProgress.h"
#include "store/FormFiles.h"

namespace qv {

// Whether the form's script asks for the review page (Review=Yes).
bool ReviewWanted(FormFiles files);
// Whether the review page is on the screen.
bool ReviewShown(const FormSession& form);

// Shows the review page in place of the field area: the form text composed as
// Submit would mail it, the instruction that says what to do, "Next >" reading
// "Submit". The page shown must have been stored already.
void ShowReview(Program& program);
// "Submit" on the review page: sends the form; on success the page is left as a
// submission leaves it, else the review stays.
CommandOutcome SendReviewed(Program& program, WorkProgress& progress);
// "< Back" on the review page: the last page again, with its entries.
void BackFromReview(Program& program);
// An Edit link: opens the page of that section; "Next >" there comes back to the
// review. A page that is not on the form's path now does nothing.
void EditFromReview(Program& program, int page);
// "Next >" on a page opened from the review: checks and stores it and goes back to
// the review, unless the answer changed which pages follow, when the step goes on
// through them (and Submit on the last one shows the review again). Nothing: this
// page was not opened from the review.
std::optional<CommandOutcome> ReturnToReview(Program& program);

}  // namespace qv
