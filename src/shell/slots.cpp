/*
 * Maps each launcher slot to the name stem of the movie it loads, through one constant table laid
 * out by position. Two entries stand before the units, and after them come 40 runs of six, so a
 * slot's unit and section follow from its index and no name is parsed to find them. Callers take a
 * view of the whole table or of one unit's run, then ask a slot for its stem, which is worked out
 * anew on each call. Nothing here writes to the table, so there is no setup step and no order of
 * calls to keep.
 */
#include "shell/slots.hpp"

#include <array>

namespace tolva {
namespace {

// clang-format off
constexpr std::array<Slot, 2 + menu_units * slots_per_unit> slots{{
    {"cover_1"}, {"U_1_1_3_2", "logo"},
    // Unit 1
    {"U_1_1_3_43", "u_1_less_1_3_se_a"},
    {"U_1_1_4_44", "u_1_less_1_3_se_b"},
    {"U_1_1_5_45", "u_1_less_1_3_se_c"},
    {"u_1_less_4_6_se_a_49"}, {"u_1_less_4_6_se_b_50"}, {"u_1_less_4_6_se_c_51"},
    // Unit 2
    {"u_2_less_1_3_se_a_55"}, {"u_2_less_1_3_se_b_56"}, {"u_2_less_1_3_se_c_57"},
    {"u_2_less_4_6_se_a_61"}, {"u_2_less_4_6_se_b_62"}, {"u_2_less_4_6_se_c_63"},
    // Unit 3
    {"u_3_less_1_3_se_a_67"}, {"u_3_less_1_3_se_b_68"}, {"u_3_less_1_3_se_c_69"},
    {"u_3_less_4_6_se_a_73"}, {"u_3_less_4_6_se_b_74"}, {"u_3_less_4_6_se_c_75"},
    // Unit 4
    {"u_4_less_1_4_se_a_79", "u_4_less_1_3_se_a"},
    {"u_4_less_1_4_se_b_80", "u_4_less_1_3_se_b"},
    {"u_4_less_1_4_se_c_81", "u_4_less_1_3_se_c"},
    {"u_4_less_5_8_se_a_82", "u_4_less_4_6_se_a"},
    {"u_4_less_5_8_se_b_83", "u_4_less_4_6_se_b"},
    {"u_4_less_5_8_se_c_84", "u_4_less_4_6_se_c"},
    // Unit 5
    {"u_5_less_1_4_se_a_88", "u_5_less_1_3_se_a"},
    {"u_5_less_1_4_se_b_89", "u_5_less_1_3_se_b"},
    {"u_5_less_1_3_se_c_90"},
    {"u_5_less_5_8_se_a_94", "u_5_less_4_6_se_a"},
    {"u_5_less_5_8_se_b_95", "u_5_less_4_6_se_b"},
    {"u_5_less_5_8_se_c_96", "u_5_less_4_6_se_c"},
    // Unit 6
    {"u_6_less_1_4_se_a_100", "u_6_less_1_3_se_a"},
    {"u_6_less_1_4_se_b_101", "u_6_less_1_3_se_b"},
    {"u_6_less_1_4_se_c_102", "u_6_less_1_3_se_c"},
    {"u_6_less_4_6_se_a_106"}, {"u_6_less_4_6_se_b_107"}, {"u_6_less_4_6_se_c_108"},
    // Unit 7
    {"u_7_less_1_4_se_a_112", "u_7_less_1_2_se_a"},
    {"u_7_less_1_4_se_b_113", "u_7_less_1_2_se_b"},
    {"u_7_less_1_4_se_c_114", "u_7_less_1_3_se_c"},
    {"u_7_less_4_6_se_a_118", "u_7_less_3_5_se_a"},
    {"u_7_less_4_6_se_b_119", "u_7_less_3_5_se_b"},
    {"u_7_less_4_6_se_0c_120", "u_7_less_3_5_se_c"},
    // Unit 8
    {"u_8_less_1_4_se_a_124", "u_8_less_1_2_se_a"},
    {"u_8_less_1_4_se_b_125", "u_8_less_1_2_se_b"},
    {"u_8_less_1_4_se_c_126", "u_8_less_1_2_se_c"},
    {"u_8_less_4_6_se_a_130", "u_8_less_3_5_se_a"},
    {"u_8_less_4_6_se_b_131", "u_8_less_3_5_se_b"},
    {"u_8_less_4_6_se_c_132", "u_8_less_3_5_se_c"},
    // Unit 9
    {"u_9_less_1_4_se_a_136", "u_9_less_1_3_se_a"},
    {"u_9_less_1_4_se_b_137", "u_9_less_1_3_se_b"},
    {"u_9_less_1_4_se_c_138", "u_9_less_1_3_se_c"},
    {"u_9_less_4_6_se_a_142"}, {"u_9_less_4_6_se_b_143"}, {"u_9_less_4_6_se_c_144"},
    // Unit 10
    {"u_10_less_1_2_se_a_148"}, {"u_10_less_1_2_se_b_149"}, {"u_10_less_1_2_se_c_150"},
    {"u_10_less_3_5_se_a_154"}, {"u_10_less_3_5_se_b_155"}, {"u_10_less_3_5_se_c_156"},
    // Unit 11
    {"u_11_less_1_3_se_a_160"},
    {"u_11_less_1_3_se_b_161"},
    {"u_11_less_1_3_se_cccccc_162", "u_11_less_1_3_se_c"},
    {"u_11_less_4_6_se_a_166"}, {"u_11_less_4_6_se_b_167"}, {"u_11_less_4_6_se_c_168"},
    // Unit 12
    {"u_12_less_1_2_se_a_172"}, {"u_12_less_1_2_se_b_173"}, {"u_12_less_1_2_se_c_174"},
    {"u_12_less_3_5_se_a_178"}, {"u_12_less_3_5_se_b_179"}, {"u_12_less_3_5_se_c_180"},
    // Unit 13
    {"u_13_less_1_3_se_a_184"}, {"u_13_less_1_3_se_b_185"}, {"u_13_less_1_3_se_c_186"},
    {"u_13_less_4_5_se_a_190"}, {"u_13_less_4_5_se_b_191"}, {"u_13_less_4_5_se_c_192"},
    // Unit 14
    {"u_14_less_1_2_se_a_196"}, {"u_14_less_1_2_se_b_197"}, {"u_14_less_1_2_se_c_198"},
    {"u_14_less_3_5_se_a_202"}, {"u_14_less_3_5_se_b_203"}, {"u_14_less_3_5_se_c_204"},
    // Unit 15
    {"u_15_less_1_3_se_a_208"}, {"u_15_less_1_3_se_b_209"}, {"u_15_less_1_3_se_c_210"},
    {"u_15_less_4_6_se_a_214"}, {"u_15_less_4_6_se_b_215"}, {"u_15_less_4_6_se_c_216"},
    // Unit 16
    {"u_16_less_1_2_se_a_220"}, {"u_16_less_1_2_se_b_221"}, {"u_16_less_1_2_se_c_222"},
    {"u_16_less_3_5_se_a_226"}, {"u_16_less_3_5_se_b_227"}, {"u_16_less_3_5_se_c_228"},
    // Unit 17
    {"u_17_less_1_3_se_a_232"},
    {"u_17_less_1_2_se_b_233", "u_17_less_1_3_se_b"},
    {"u_17_less_1_3_se_c_234"},
    {"u_17_less_4_6_se_a_1_238", "u_17_less_4_6_se_a"},
    {"u_17_less_4_6_se_b_2_239", "u_17_less_4_6_se_b"},
    {"u_17_less_4_6_se_c_240"},
    // Unit 18
    {"u_18_less_1_2_se_a_244"}, {"u_18_less_1_2_se_b_245"}, {"u_18_less_1_2_se_c_246"},
    {"u_18_less_3_5_se_a_250"}, {"u_18_less_3_5_se_b_251"}, {"u_18_less_3_5_se_c_252"},
    // Unit 19
    {"u_19_less_1_2_se_a_256"}, {"u_19_less_1_2_se_b_257"}, {"u_19_less_1_2_se_c_258"},
    {"u_19_less_3_4_se_a_262"}, {"u_19_less_3_4_se_b_263"}, {"u_19_less_3_4_se_c_264"},
    // Unit 20
    {"u_20_less_1_2_se_a_268"}, {"u_20_less_1_2_se_b_269"}, {"u_20_less_1_2_se_c_270"},
    {"u_20_less_3_5_se_a_274"}, {"u_20_less_3_5_se_b_275"}, {"u_20_less_3_5_se_c_276"},
    // Unit 21
    {"u_21_less_1_2_se_a_280"}, {"u_21_less_1_2_se_b_281"}, {"u_21_less_1_2_se_c_282"},
    {"u_21_less_3_5_se_a_286"}, {"u_21_less_3_5_se_b_287"}, {"u_21_less_3_5_se_c_288"},
    // Unit 22
    {"u_22_less_1_2_se_a_292"}, {"u_22_less_1_2_se_b_293"}, {"u_22_less_1_2_se_c_294"},
    {"u_22_less_3_5_se_a_298"}, {"u_22_less_3_5_se_b_299"}, {"u_22_less_3_5_se_c_300"},
    // Unit 23
    {"u_23_less_1_3_se_a_304"}, {"u_23_less_1_3_se_b_305"}, {"u_23_less_1_3_se_c_306"},
    {"u_23_less_4_6_se_a_310"}, {"u_23_less_4_6_se_b_311"}, {"u_23_less_4_6_se_c_312"},
    // Unit 24
    {"u_24_less_1_2_se_a_316"}, {"u_24_less_1_2_se_b_317"}, {"u_24_less_1_2_se_c_318"},
    {"u_24_less_3_5_se_a_322"}, {"u_24_less_3_5_se_b_323"}, {"u_24_less_3_5_se_c_324"},
    // Unit 25
    {"u_25_less_1_3_se_a_328"}, {"u_25_less_1_3_se_b_329"}, {"u_25_less_1_3_se_c_330"},
    {"u_25_less_4_5_se_a_334"}, {"u_25_less_4_5_se_b_335"}, {"u_25_less_4_5_se_c_336"},
    // Unit 26
    {"u_26_less_1_2_se_a_340"}, {"u_26_less_1_2_se_b_341"}, {"u_26_less_1_2_se_c_342"},
    {"u_26_less_3_5_se_a_346"}, {"u_26_less_3_5_se_b_347"}, {"u_26_less_3_5_se_c_348"},
    // Unit 27
    {"u_27_less_1_3_se_a_352"}, {"u_27_less_1_3_se_b_353"}, {"u_27_less_1_3_se_c_354"},
    {"u_27_less_4_6_se_a_358"}, {"u_27_less_4_6_se_b_359"}, {"u_27_less_4_6_se_c_360"},
    // Unit 28
    {"u_28_less_1_2_se_a_364"}, {"u_28_less_1_2_se_b_365"}, {"u_28_less_1_2_se_c_366"},
    {"u_28_less_3_5_se_a_370"}, {"u_28_less_3_5_se_b_371"}, {"u_28_less_3_5_se_c_372"},
    // Unit 29
    {"u_29_less_1_3_se_a_376"}, {"u_29_less_1_3_se_b_377"}, {"u_29_less_1_3_se_c_378"},
    {"u_29_less_4_5_se_a_382"}, {"u_29_less_4_5_se_b_383"}, {"u_29_less_4_5_se_c_384"},
    // Unit 30
    {"u_30_less_1_3_se_a_388"}, {"u_30_less_1_3_se_b_389"}, {"u_30_less_1_3_se_c_390"},
    {"u_30_less_4_6_se_a_391"}, {"u_30_less_4_6_se_b_392"}, {"u_30_less_4_6_se_c_393"},
    // Unit 31
    {"u_31_less_1_3_se_a_397"}, {"u_31_less_1_3_se_b_398"}, {"u_31_less_1_3_se_c_399"},
    {"u_31_less_4_6_se_a_403"}, {"u_31_less_4_6_se_b_404"}, {"u_31_less_4_6_se_c_405"},
    // Unit 32
    {"u_32_less_1_3_se_a_409"}, {"u_32_less_1_3_se_b_410"}, {"u_32_less_1_3_se_c_411"},
    {"u_32_less_4_6_se_a_415"}, {"u_32_less_4_6_se_b_416"}, {"u_32_less_4_6_se_c_417"},
    // Unit 33
    {"u_33_less_1_3_se_a_421", "u_33_less_1_2_se_a"},
    {"u_33_less_1_3_se_b_422"},
    {"u_33_less_1_3_se_c_423"},
    {"u_33_less_4_6_se_a_427", "u_33_less_3_4_se_a"},
    {"u_33_less_4_6_se_b_428", "u_33_less_3_4_se_b"},
    {"u_33_less_4_6_se_c_429"},
    // Unit 34
    {"u_34_less_1_3_se_a_433"}, {"u_34_less_1_3_se_b_434"}, {"u_34_less_1_3_se_c_435"},
    {"u_34_less_4_6_se_a_439"}, {"u_34_less_4_6_se_b_440"}, {"u_34_less_4_6_se_c_441"},
    // Unit 35
    {"u_35_less_1_3_se_a_445"}, {"u_35_less_1_3_se_b_446"}, {"u_35_less_1_3_se_c_447"},
    {"u_35_less_4_6_se_a_451"}, {"u_35_less_4_6_se_b_452"}, {"u_35_less_4_6_se_c_453"},
    // Unit 36
    {"u_36_less_1_3_se_a_457"}, {"u_36_less_1_3_se_b_458"}, {"u_36_less_1_3_se_c_459"},
    {"u_36_less_4_6_se_a_463"}, {"u_36_less_4_6_se_b_464"}, {"u_36_less_4_6_se_c_465"},
    // Unit 37
    {"u_37_less_1_3_se_a_469"}, {"u_37_less_1_3_se_b_470"}, {"u_37_less_1_3_se_c_471"},
    {"u_37_less_4_6_se_a_475"}, {"u_37_less_4_6_se_b_476"}, {"u_37_less_4_6_se_c_477"},
    // Unit 38
    {"u_38_less_1_3_se_a_481"}, {"u_38_less_1_3_se_b_482"}, {"u_38_less_1_3_se_c_483"},
    {"u_38_less_4_6_se_a_487", "u_38_less_4_5_se_a"},
    {"u_38_less_4_6_se_b_488", "u_38_less_4_5_se_b"},
    {"u_38_less_4_6_se_c_489"},
    // Unit 39
    {"u_39_less_1_3_se_a_493"}, {"u_39_less_1_3_se_b_494"}, {"u_39_less_1_3_se_c_495"},
    {"u_39_less_4_6_se_a_499"}, {"u_39_less_4_6_se_b_500"}, {"u_39_less_4_6_se_c_501"},
    // Unit 40
    {"u_40_less_1_3_se_a_505", "u_39_less_7_9_se_a"},
    {"u_40_less_1_3_se_b_506", "u_39_less_7_9_se_b"},
    {"u_40_less_1_3_se_c_507", "u_39_less_7_9_se_c"},
    {"u_40_less_4_6_se_a_508", "vocabulary"},
    {"u_40_less_4_6_se_b_509"},
    {"u_40_less_4_6_se_c_510"},
}};
// clang-format on

}  // namespace

// Gives the second column where it is filled, and otherwise cuts the class name at its last
// underscore: u_1_less_4_6_se_a_49 becomes u_1_less_4_6_se_a. Just one trailing part is cut, so
// u_17_less_4_6_se_a_1_238 would come out as u_17_less_4_6_se_a_1, and its row has to spell out
// u_17_less_4_6_se_a. A new row needs a second column whenever the cut does not give exactly the
// stem that is wanted.
std::string Slot::stem() const {
  // Both arms are string views, so the choice copies no text, and the caller owns the string made
  // from the result. If a name had no underscore, rfind would give npos and substr would keep the
  // whole name. An irregular stem is used as it stands, without a cut. It need not agree with the
  // slot's own unit: the first three slots of unit 40 lead to stems that begin with u_39.
  return std::string(irregular_stem.empty() ? class_name.substr(0, class_name.rfind('_'))
                                            : irregular_stem);
}

// The span points into the table itself, which has static storage, so it may be kept for the whole
// run, as may the views in each slot, which point at literals. Its size is 2 + 40 * 6 = 242. One
// row too many does not compile, but one too few does: the array is filled up at its end with a
// slot whose names are both empty, and each unit after the gap gets a section of its neighbour in
// its run. Rows are therefore added or removed in whole sixes, together with a change to
// menu_units.
std::span<const Slot> all_slots() {
  return slots;
}

// Finds the run by arithmetic: two entries are skipped, then six for each unit before this one.
// Unit 1 gives indexes 2 to 7, unit 2 gives 8 to 13, and unit 40 gives 236 to 241, the end of the
// table. The numbers that end the class names cannot serve as indexes, since they have gaps: unit
// 2 goes from 57 to 61 between its two groups.
std::span<const Slot> slots_of_unit(int unit) {
  // The unit must be from 1 to menu_units, as subspan requires a range inside the table. Unit 41
  // would start at 242, just past the last slot, and unit 0 at -4, which becomes a huge unsigned
  // offset. Within the run the sections a, b and c of the first group come before those of the
  // second, so index 4 is section b of the second group.
  return all_slots().subspan(2 + (unit - 1) * slots_per_unit, slots_per_unit);
}

}  // namespace tolva
