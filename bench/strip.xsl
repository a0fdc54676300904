<?xml version="1.0"?>
<!-- Copies a page as libxml2's HTML parser read it, without script,
     noscript and iframe elements and comments (bench/compare.sh). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html"/>
  <xsl:template match="@*|node()">
    <xsl:copy>
      <xsl:apply-templates select="@*|node()"/>
    </xsl:copy>
  </xsl:template>
  <xsl:template match="script|noscript|iframe|comment()"/>
</xsl:stylesheet>
