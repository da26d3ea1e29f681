# Puts the page and the bundled courses' text files beside the engine module:
#   cmake -DSOURCE=<repository> -DSITE=<site folder> -P CopySite.cmake
file(COPY ${SOURCE}/web/page/ DESTINATION ${SITE})
file(COPY ${SOURCE}/courses/round.txt DESTINATION ${SITE}/courses)
file(GLOB courses LIST_DIRECTORIES true ${SOURCE}/courses/*)
foreach(course ${courses})
  if(IS_DIRECTORY ${course})
    get_filename_component(name ${course} NAME)
    file(GLOB files ${course}/scene.txt ${course}/input.txt ${course}/course.txt ${course}/userguide.txt)
    file(COPY ${files} DESTINATION ${SITE}/courses/${name})
  endif()
endforeach()
