// State shared by the OK/CANCEL button dialogs: the two captions, centred in place the
// first time a button is made and kept that way for the rest of the run.
#pragma once

#include <string>

namespace qcolor {

struct DialogState {
  std::string ok_caption = "OK";
  std::string cancel_caption = "CANCEL";
};

}  // namespace qcolor
