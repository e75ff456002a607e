# The scenery bench: idle clouds, frame animations and props against an empty scene.
rex_bench(scenery_bench "bench/scenery/*.cpp" game)
if(TARGET scenery_bench)
  add_dependencies(scenery_bench rex_data)
endif()
