# Assembles the demo package and the demo remote store (run at build time).
# In: SRC (Demo/), OUT (build/demo), BUILD_CODE, and the module files
# M1_R1 M2_R1 M3_R1 (packed revision 1) and M1_R2 M2_R2 M3_R2 (remote revision 2).
set(pkg ${OUT}/package/HotUpdate)
set(rev ${OUT}/store/hotupdate_${BUILD_CODE}_/2)
file(MAKE_DIRECTORY ${pkg}/aot ${rev})

file(COPY_FILE ${M1_R1} ${pkg}/KettaBattleLib.dll.bytes ONLY_IF_DIFFERENT)
file(COPY_FILE ${M2_R1} ${pkg}/Ketta.dll.bytes ONLY_IF_DIFFERENT)
file(COPY_FILE ${M3_R1} ${pkg}/Ketta.IAP.TovraIap5.dll.bytes ONLY_IF_DIFFERENT)
file(COPY_FILE ${SRC}/package/HotUpdate/aotlist.txt ${pkg}/aotlist.txt ONLY_IF_DIFFERENT)
# The SDK registry seed: the editions' SDK configurations, read after the hand-off.
file(MAKE_DIRECTORY ${pkg}/_bundles)
file(COPY_FILE ${SRC}/package/HotUpdate/_bundles/sdkregistry_demo.ab_1.bytes ${pkg}/_bundles/sdkregistry_demo.ab_1.bytes
     ONLY_IF_DIFFERENT)
# The packed configuration looks for no remote revision; the demo script points it at a store.
if(NOT EXISTS ${pkg}/bootconfig.json)
  file(COPY_FILE ${SRC}/package/HotUpdate/bootconfig.json ${pkg}/bootconfig.json)
endif()
foreach(host Sys.Runtime Tovra.Engine)
  file(WRITE ${pkg}/aot/${host}.meta.bytes "TOVRA-AOT-META 1\nhost: ${host}\n\nmetadata of ${host}\n")
endforeach()

file(COPY_FILE ${SRC}/store/buildcode.json ${OUT}/store/buildcode.json ONLY_IF_DIFFERENT)
set(manifest "")
foreach(pair "KettaBattleLib.dll.bytes;${M1_R2}" "Ketta.dll.bytes;${M2_R2}" "data_table.bin;${SRC}/store/revision/data_table.bin"
             "Ketta.IAP.TovraIap5.dll.bytes;${M3_R2}")
  list(GET pair 0 name)
  list(GET pair 1 from)
  file(COPY_FILE ${from} ${rev}/${name} ONLY_IF_DIFFERENT)
  file(MD5 ${rev}/${name} digest)
  string(APPEND manifest "${name};${digest}\n")
endforeach()
file(WRITE ${rev}/manifest.txt "${manifest}")
