# The caged companions' frame cost: a scene of sleeping and awake companions against an empty
# one, over the built templates and skeletons.
rex_bench(companions_bench "bench/companions/*.cpp" game)
if(TARGET companions_bench)
  add_dependencies(companions_bench rex_data)
endif()
