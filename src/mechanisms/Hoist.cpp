/*
 * Supplies a lever cage's scissor lift: it names a missing platform or base, which keeps the cage
 * closed, and lays the bars out again in each update while isLifting is set.
 */
#include "src/mechanisms/Hoist.h"

#include "src/mechanisms/ScissorLayout.h"

namespace game {

void Hoist::HoistFields(engine::FieldVisitor& v) {
  v("board", board);
  v("downBoard", downBoard);
  v("fNum", fNum);
  v("bar", bar);
  v("isLifting", isLifting);
}

std::string Hoist::MissingContent() const {
  if (!board) return "the platform (board)";
  if (!downBoard) return "the base (downBoard)";
  return {};
}

void Hoist::Update() {
  if (isLifting) LayOut();
}

void Hoist::LayOut() { LayOutScissor(board.get(), downBoard.get(), fNum, bar); }

}  // namespace game
