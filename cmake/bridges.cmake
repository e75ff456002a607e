# The bridge gallery, played through by its touch script as people are told to run it, and the
# water's bench (its step against the same scene without water).
add_test(NAME rex_rescue_autoplay_gallery_bridges
         COMMAND rex-rescue --headless --scene gallery_bridges --autoplay)
set_tests_properties(rex_rescue_autoplay_gallery_bridges PROPERTIES
                     PASS_REGULAR_EXPRESSION "\nwon gallery_bridges at [0-9.]+ s\n$")

rex_bench(water_bench "bench/water/*.cpp" game)
