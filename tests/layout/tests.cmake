# Each folder README's "Includes ..." sentence against the folders its code really includes
# (see folder_graph.py), and the check itself on a small drifted tree.
add_test(NAME folder_graph COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/folder_graph.py ${CMAKE_SOURCE_DIR}/src)
add_test(NAME folder_graph_finds_drift COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_fixture.sh)
