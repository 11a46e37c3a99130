# Writes the release's Maven repository: the jar, its sources and Javadoc jars
# and the pom under GROUP/mapdecode/VERSION/, each with its .md5, .sha1,
# .sha256 and .sha512 files, and the artifact's maven-metadata.xml (with the
# same checksums) under GROUP/mapdecode/, so that Maven and Gradle resolve it
# without checksum warnings.
#
#   cmake -DREPO=dir -DGROUP=g.r.o.u.p -DVERSION=v -DJAR=x.jar -DSOURCES=x-sources.jar
#         -DJAVADOC=x-javadoc.jar -DPOM=pom.xml -P maven_repository.cmake
string(REPLACE "." "/" group_path ${GROUP})
set(artifact_dir ${REPO}/${group_path}/mapdecode)
set(version_dir ${artifact_dir}/${VERSION})
set(name mapdecode-${VERSION})
file(REMOVE_RECURSE ${artifact_dir})
file(MAKE_DIRECTORY ${version_dir})

function(write_checksums file)
  foreach(algorithm MD5 SHA1 SHA256 SHA512)
    file(${algorithm} ${file} digest)
    string(TOLOWER ${algorithm} extension)
    file(WRITE ${file}.${extension} "${digest}")
  endforeach()
endfunction()

foreach(pair "${JAR}|${name}.jar" "${SOURCES}|${name}-sources.jar" "${JAVADOC}|${name}-javadoc.jar"
             "${POM}|${name}.pom")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(COPY_FILE ${from} ${version_dir}/${to})
  write_checksums(${version_dir}/${to})
endforeach()

string(TIMESTAMP updated "%Y%m%d%H%M%S" UTC)
file(WRITE ${artifact_dir}/maven-metadata.xml
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<metadata>
  <groupId>${GROUP}</groupId>
  <artifactId>mapdecode</artifactId>
  <versioning>
    <latest>${VERSION}</latest>
    <release>${VERSION}</release>
    <versions>
      <version>${VERSION}</version>
    </versions>
    <lastUpdated>${updated}</lastUpdated>
  </versioning>
</metadata>
")
write_checksums(${artifact_dir}/maven-metadata.xml)
