# The engine as a WebAssembly module (emcmake cmake ...): vorpent.js and
# vorpent.wasm, which run in a Web Worker or under Node. The build copies
# both into web/engine/ for the page, and writes vorpent-node, which starts
# the module under Node like the native binary.
set(WASM_DIR ${CMAKE_CURRENT_LIST_DIR})

# The two imports that suspend the engine while the worker takes its
# messages (library_input.js) are the only list Asyncify is given: it derives
# the functions to instrument from the call graph, every function that can
# reach them by direct or indirect calls, so no engine function is named.
set(ASYNCIFY_IMPORTS vorpent_input_read vorpent_input_pending)
list(JOIN ASYNCIFY_IMPORTS "," ASYNCIFY_IMPORTS_TEXT)

# Vector instructions for the attack maps' lanes and the compiler's own
# loops, and the other post-1.0 features every current browser has: a tenth
# more nodes a second.
set(WASM_FEATURES -msimd128 -mbulk-memory -mnontrapping-fptoint -msign-ext)
foreach(target vorpent_engine vorpent_first_node_count vorpent_exit vorpent)
  target_compile_options(${target} PRIVATE ${WASM_FEATURES})
endforeach()

set(WASM_LINK_OPTIONS
  ${WASM_FEATURES}
  -sENVIRONMENT=web,worker,node
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=32MB
  -sEXIT_RUNTIME=1
  --pre-js ${WASM_DIR}/pre.js
  --js-library ${WASM_DIR}/library_input.js)
set_target_properties(vorpent PROPERTIES LINK_DEPENDS "${WASM_DIR}/pre.js;${WASM_DIR}/library_input.js")
target_link_options(vorpent PRIVATE ${WASM_LINK_OPTIONS}
  -sASYNCIFY=1
  -sASYNCIFY_IMPORTS=${ASYNCIFY_IMPORTS_TEXT}
  # Room for the locals of the deepest search line while it is suspended.
  -sASYNCIFY_STACK_SIZE=1048576)

# The same engine without Asyncify, for browsers with JavaScript promise
# integration (pre_jspi.js): there the two imports suspend the engine's
# stack themselves, so no function is instrumented. Under Node, which lacks
# it, the module reads standard input by blocking and nothing reaches it
# during a search: bench/wasm_bench.mjs runs it there to measure what
# Asyncify costs. Its exports keep their names, which pre_jspi.js looks up.
add_executable(vorpent_jspi src/main.cpp)
target_link_libraries(vorpent_jspi PRIVATE vorpent_engine vorpent_exit)
target_compile_options(vorpent_jspi PRIVATE ${WASM_FEATURES})
set(JSPI_LINK_OPTIONS ${WASM_LINK_OPTIONS}
  "SHELL:--pre-js ${WASM_DIR}/pre_jspi.js"
  -sDECLARE_ASM_MODULE_EXPORTS=0)
set(JSPI_LINK_DEPENDS "${WASM_DIR}/pre.js;${WASM_DIR}/pre_jspi.js;${WASM_DIR}/library_input.js")
set_target_properties(vorpent_jspi PROPERTIES OUTPUT_NAME vorpent-jspi LINK_DEPENDS "${JSPI_LINK_DEPENDS}")
target_link_options(vorpent_jspi PRIVATE ${JSPI_LINK_OPTIONS})

# The same again with its functions' names kept, for
# bench/wasm_instructions.py to count V8's instructions function by function.
add_executable(vorpent_profile EXCLUDE_FROM_ALL src/main.cpp)
target_link_libraries(vorpent_profile PRIVATE vorpent_engine vorpent_exit)
target_compile_options(vorpent_profile PRIVATE ${WASM_FEATURES})
set_target_properties(vorpent_profile PROPERTIES LINK_DEPENDS "${JSPI_LINK_DEPENDS}")
target_link_options(vorpent_profile PRIVATE ${JSPI_LINK_OPTIONS} --profiling-funcs)

file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/vorpent-node
  CONTENT "#!/bin/sh\nexec node ${CMAKE_BINARY_DIR}/vorpent.js \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_custom_command(TARGET vorpent POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/web/engine
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/vorpent.js ${CMAKE_BINARY_DIR}/vorpent.wasm ${CMAKE_SOURCE_DIR}/web/engine/)
add_custom_command(TARGET vorpent_jspi POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/web/engine
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/vorpent-jspi.js ${CMAKE_BINARY_DIR}/vorpent-jspi.wasm ${CMAKE_SOURCE_DIR}/web/engine/)

# The threaded build, for pages that are cross-origin isolated and so have
# shared memory: vorpent-threads.js, its .wasm and its thread workers'
# vorpent-threads.worker.js. Every object of a module with shared memory is
# compiled for it, so the engine's sources are compiled a second time. Its
# main runs on a thread of its own, leaving the worker's thread to take the
# page's messages (input_web_threads.cpp), so it needs no Asyncify.
set(THREADED_SOURCES ${ENGINE_SOURCES})
list(REMOVE_ITEM THREADED_SOURCES web/wasm/input_web.cpp)
# The count a search starts from is a library of its own natively (a test
# seam); here it is one more object compiled for shared memory.
list(APPEND THREADED_SOURCES web/wasm/input_web_threads.cpp src/search/first_node_count.cpp)
add_library(vorpent_engine_threads STATIC ${THREADED_SOURCES} ${VERSION_SOURCE})
add_dependencies(vorpent_engine_threads vorpent_version)
add_library(vorpent_exit_threads STATIC src/frontend/exit.cpp)
add_executable(vorpent_threads src/main.cpp)
foreach(target vorpent_engine_threads vorpent_exit_threads vorpent_threads)
  target_include_directories(${target} PUBLIC src)
  target_compile_options(${target} PRIVATE ${WASM_FEATURES} -pthread ${ENGINE_WARNINGS})
endforeach()
target_link_libraries(vorpent_threads PRIVATE vorpent_engine_threads vorpent_exit_threads)
set_target_properties(vorpent_threads PROPERTIES OUTPUT_NAME vorpent-threads
  LINK_DEPENDS "${WASM_DIR}/pre.js;${WASM_DIR}/library_threads.js")
target_link_options(vorpent_threads PRIVATE
  ${WASM_FEATURES}
  -pthread
  -sPROXY_TO_PTHREAD=1
  -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAXIMUM_MEMORY=2GB
  -sEXIT_RUNTIME=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_vorpent_input_push"
  --pre-js ${WASM_DIR}/pre.js
  --js-library ${WASM_DIR}/library_threads.js)

add_custom_command(TARGET vorpent_threads POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/web/engine
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/vorpent-threads.js ${CMAKE_BINARY_DIR}/vorpent-threads.wasm
    ${CMAKE_BINARY_DIR}/vorpent-threads.worker.js ${CMAKE_SOURCE_DIR}/web/engine/)
