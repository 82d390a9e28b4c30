#version 330

// A piece's first quad shows the first foam texture, its second quad the second.

uniform sampler2D foamMap0;
uniform sampler2D foamMap1;

in vec2 texCoord;
in float fade;
in float second;

out vec4 fragColour;

void main()
{
    vec4 foam = second > 0.5 ? texture(foamMap1, texCoord) : texture(foamMap0, texCoord);
    fragColour = vec4(foam.rgb, foam.a * fade);
}
