#version 330

uniform sampler2D diffuseMap;
uniform sampler2D diffuse2Map;
// A mip-map bias comes with the samplers; adding it here as well would double it.
// The detail layer's range (lower, upper end): its value 0 becomes the lower
// end, 1 the upper end; (0, 1) leaves it as it is.
uniform vec2 colorRamp;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 detail = texture(diffuse2Map, texCoord);
    detail.rgb = mix(vec3(colorRamp.x), vec3(colorRamp.y), detail.rgb);
    fragColour = texture(diffuseMap, texCoord) * detail;
}
