// State shared by the OK/CANCEL button dialogs: the two button captions.  A caption is
// centred in place within its button the first time a button is made and keeps that
// form for the rest of the run; a current button shows its markers in it.
#pragma once

#include <string>

namespace qcolor {

struct DialogState {
  std::string ok_caption = "OK";
  std::string cancel_caption = "CANCEL";
};

}  // namespace qcolor
