#version 330

// The diffuse texture times the tiled micro-texture, which keeps its mean
// brightness (0.5 reads as unchanged).

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;

in vec2 diffuseCoord;
in vec2 lightmapCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
    fragColour = vec4(diffuse.rgb * texture(lightMap, lightmapCoord).rgb * 2.0, diffuse.a);
}
